/*
 * Checks that a version override can be undone and that the reported platform matches the build
 * target.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/window/Application.h"

namespace engine {
namespace {

TEST(ApplicationTest, AnOverriddenVersionResetsToTheBuildVersion) {
    // Read first and not written out here, so the test holds whatever version the build carries.
    const std::string build = Application::GetVersion();
    EXPECT_FALSE(build.empty());
    Application::SetVersion("1.2.0");
    EXPECT_EQ(Application::GetVersion(), "1.2.0");
    Application::ResetVersion();
    EXPECT_EQ(Application::GetVersion(), build);
}

TEST(ApplicationTest, ThisBuildRunsAsTheLinuxPlayer) {
#ifdef __EMSCRIPTEN__
    EXPECT_EQ(Application::GetPlatform(), RuntimePlatform::WebGLPlayer);
#else
    EXPECT_EQ(Application::GetPlatform(), RuntimePlatform::LinuxPlayer);
#endif
    // Names are looked up from the value passed in, independent of the running platform.
    EXPECT_STREQ(Application::PlatformName(RuntimePlatform::Android), "Android");
    EXPECT_STREQ(Application::PlatformName(RuntimePlatform::WebGLPlayer), "WebGLPlayer");
}

}  // namespace
}  // namespace engine
