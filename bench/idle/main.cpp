// What the game costs while a player looks on or away: CPU seconds per wall second of the
// game in its window (SDL's offscreen driver, Mesa's software renderer), over two wall
// seconds each, in play (the first tutorial's winning taps), at rest in a level (nothing
// tapped) and paused (the window lost its focus). CPU is the process's, every thread counted.
//   tavimo_idle [--seconds S]
#include <sys/resource.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/run/WindowApp.h"
#include "app/scene/GameContent.h"

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Share {
    double cpuPerWallSecond = 0.0;
    long long frames = 0;
};

Share Measure(const std::string& script, bool paused, double seconds) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("tavimo-idle-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    tavimo::RunOptions options;
    options.dataDir = data.string();
    options.scriptPath = script;
    tavimo::WindowApp app(options);
    std::string error;
    if (!app.Open(error)) {
        std::fprintf(stderr, "tavimo_idle: no offscreen window: %s\n", error.c_str());
        std::exit(1);
    }
    app.Start();
    // A second to settle (the level's start, the first pictures) before the clock runs.
    for (int i = 0; i < 60 && app.Frame(); ++i) app.WaitForNextFrame();
    if (paused) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&event);
        // The frames drawn before the pause are still being finished by Mesa's threads.
        const auto settled = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (std::chrono::steady_clock::now() < settled && app.Frame()) app.WaitForNextFrame();
    }
    const long long presentsBefore = app.PresentCount();
    const double cpuBefore = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end && app.Frame()) app.WaitForNextFrame();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Share share{(CpuSeconds() - cpuBefore) / wall, app.PresentCount() - presentsBefore};
    app.Close();
    std::filesystem::remove_all(data);
    return share;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 2.0;
    if (argc == 3 && std::strcmp(argv[1], "--seconds") == 0) seconds = std::atof(argv[2]);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string solution = (tavimo::GameContent::DefaultFolder() / "levels" / "tutorial-1-pull.solution.json").string();
    std::printf("The game in its window (offscreen), CPU seconds per wall second over %.1f s:\n", seconds);
    const struct {
        const char* name;
        std::string script;
        bool paused;
    } states[] = {{"in play", solution, false}, {"at rest in a level", "", false}, {"paused", "", true}};
    for (const auto& state : states) {
        const Share share = Measure(state.script, state.paused, seconds);
        std::printf("  %-20s %5.2f CPU s / s, %lld frames drawn (%.0f a second)\n", state.name, share.cpuPerWallSecond,
                    share.frames, static_cast<double>(share.frames) / seconds);
    }
    return 0;
}
