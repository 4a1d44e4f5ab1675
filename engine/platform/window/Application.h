#pragma once
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WebGLPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer };

// Facts about the running program.
class Application {
public:
    // The build's version (the CMake project version) unless overridden, e.g. by --version.
    static const std::string& GetVersion();
    static void SetVersion(std::string version);
    static void ResetVersion();  // back to the build's own version

    static RuntimePlatform GetPlatform();
    static void SetPlatform(RuntimePlatform platform);  // for tests and the web build
    static const char* PlatformName(RuntimePlatform platform);

    // Frames per second the window loop aims at; -1 means the platform default.
    static int GetTargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
