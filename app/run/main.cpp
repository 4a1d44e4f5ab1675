#include <cstdio>
#include <exception>

#include "app/run/HeadlessRunner.h"
#include "app/run/RunOptions.h"
#include "app/run/WindowApp.h"
#include "engine/platform/window/Window.h"

namespace {

// The exit code of a run that found no display: ./run play falls back to headless on it.
constexpr int kNoDisplay = 3;

int PlayInWindow(const tavimo::RunOptions& options) {
    tavimo::WindowApp app(options);
    std::string error;
    if (!app.Open(error)) {
        std::fprintf(stderr, "tavimo: cannot open the game's window (%s); run with --headless to play without one\n", error.c_str());
        return kNoDisplay;
    }
    // Without a display SDL draws offscreen by itself: fine for capturing frames, not for play.
    const bool capturing = !options.screenshots.empty() || !options.levelScreenshotsDir.empty();
    const bool simulated = options.displayHz > 0;
    if (!app.IsVisibleToPlayer() && !capturing && !simulated && !engine::Window::OffscreenRequested()) {
        std::fprintf(stderr, "tavimo: there is no display to show the game on; run with --headless to play without one\n");
        return kNoDisplay;
    }
    return app.Run();
}

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = tavimo::RunOptions::Parse(argc, argv, exitCode);
    if (!options) return exitCode;
    try {
        if (!options->headless) return PlayInWindow(*options);
        // The window's own frames and ticks, with nothing drawn: what a display at that rate
        // plays, at the cost of a headless run.
        if (options->displayHz > 0) return tavimo::WindowApp(*options).Run();
        return tavimo::HeadlessRunner(*options).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tavimo: %s\n", e.what());
        return 1;
    }
}
