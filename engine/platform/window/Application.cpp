/*
 * Keeps the version, platform and target frame rate as process-wide values behind static
 * accessors. Each starts from a build-time default or constant, and setters replace it without
 * checks or locking, so a getter returns whatever was stored last.
 */
#include "engine/platform/window/Application.h"

#include <utility>

// CMake sets this to the project version; a build without it counts as a development build.
#ifndef TAVIMO_VERSION
#define TAVIMO_VERSION "0.0.0"
#endif

namespace engine {
namespace {

constexpr RuntimePlatform kBuildPlatform =
#ifdef __EMSCRIPTEN__
    RuntimePlatform::WebGLPlayer;
#else
    RuntimePlatform::LinuxPlayer;
#endif

// Built on first call, so another file's static initialiser can already read or set the version.
std::string& Version() {
    static std::string version = TAVIMO_VERSION;
    return version;
}

RuntimePlatform g_platform = kBuildPlatform;
int g_targetFrameRate = -1;

}  // namespace

// The reference is to the live string: a later SetVersion or ResetVersion changes what the caller
// sees through it.
const std::string& Application::GetVersion() { return Version(); }
void Application::SetVersion(std::string version) { Version() = std::move(version); }
void Application::ResetVersion() { Version() = TAVIMO_VERSION; }

RuntimePlatform Application::GetPlatform() { return g_platform; }
void Application::SetPlatform(RuntimePlatform platform) { g_platform = platform; }

const char* Application::PlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case RuntimePlatform::WebGLPlayer: return "WebGLPlayer";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

int Application::GetTargetFrameRate() { return g_targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { g_targetFrameRate = fps; }

}  // namespace engine
