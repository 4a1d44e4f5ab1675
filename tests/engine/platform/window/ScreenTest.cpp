/*
 * Checks the size, safe area, sleep and rotation settings that Screen keeps in static state. The
 * fixture resets them before and after each test, so no test depends on another.
 */
#include <gtest/gtest.h>

#include "engine/platform/window/Screen.h"

namespace engine {
namespace {

class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() { Screen::Reset(); }
    ~ScreenTest() override { Screen::Reset(); }
};

TEST_F(ScreenTest, ResetGivesAFreshPortraitScreen) {
    // Each setting checked below is first moved off its default, so Reset has something to undo.
    Screen::SetSize(720, 1280);
    Screen::SetSafeArea({0, 40, 720, 1200});
    Screen::SetSleepTimeout(Screen::NeverSleep);
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    Screen::SetAutorotateToLandscapeLeft(false);
    Screen::Reset();

    EXPECT_EQ(Screen::GetWidth(), 1080);
    EXPECT_EQ(Screen::GetHeight(), 1920);
    EXPECT_EQ(Screen::GetSafeArea(), (ScreenRect{0, 0, 1080, 1920}));
    EXPECT_EQ(Screen::GetSleepTimeout(), Screen::SystemSetting);
    EXPECT_EQ(Screen::GetOrientation(), ScreenOrientation::Portrait);
    EXPECT_TRUE(Screen::GetAutorotateToLandscapeLeft());
}

TEST_F(ScreenTest, TheSafeAreaFollowsTheSizeUntilSet) {
    Screen::SetSize(720, 1280);
    EXPECT_EQ(Screen::GetSafeArea(), (ScreenRect{0, 0, 720, 1280}));
    Screen::SetSafeArea({0, 0, 720, 1180});
    Screen::SetSize(1080, 1920);
    // Once set, the rectangle stays as given; it is neither scaled nor widened when the screen
    // grows.
    EXPECT_EQ(Screen::GetSafeArea(), (ScreenRect{0, 0, 720, 1180}));
}

TEST_F(ScreenTest, ASizeIsAtLeastOnePixel) {
    // Zero and negative sizes are raised to 1.
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::GetWidth(), 1);
    EXPECT_EQ(Screen::GetHeight(), 1);
}

}  // namespace
}  // namespace engine
