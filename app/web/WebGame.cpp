#include "app/web/WebGame.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>
#include <string>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/platform/Haptics.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/web/BrowserViewport.h"
#include "engine/platform/web/LocalStoragePrefsBackend.h"
#include "engine/platform/web/VibrationHapticsBackend.h"

namespace tavimo {

RunOptions WebGame::PageOptions() {
    RunOptions options;
    options.eventsPath = "-";  // standard output is the console
    options.maxSeconds = std::numeric_limits<double>::infinity();
    options.dataDir = "/tmp/tavimo";  // the analytics log stays in page memory
    return options;
}

void WebGame::UseBrowserServices() {
    engine::PlayerPrefs::UseBackend(std::make_unique<engine::LocalStoragePrefsBackend>());
    engine::Haptics::UseBackend(std::make_unique<engine::VibrationHapticsBackend>());
}

bool WebGame::Start() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    engine::WindowSettings settings;
    settings.size = {std::max(1, static_cast<int>(cssWidth)), std::max(1, static_cast<int>(cssHeight))};
    std::string error;
    window_ = engine::Window::Open(settings, error);
    if (!window_) {
        std::fprintf(stderr, "tavimo: the game needs WebGL 2, which this browser did not give (%s)\n", error.c_str());
        return false;
    }
    try {
        session_ = std::make_unique<GameSession>(PageOptions());
        session_->OnServicesPrepared(&WebGame::UseBrowserServices);
        session_->Start();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tavimo: %s\n", e.what());
        return false;
    }
    const engine::WindowMetrics metrics = window_->GetMetrics();
    engine::BrowserViewport::UpdateScreen(metrics.drawableSize.x, metrics.drawableSize.y);
    lastFrameMs_ = emscripten_get_now();
    return true;
}

void WebGame::Frame() {
    try {
        FollowPage(window_->PollEvents());
        StepGame();
        window_->Present();
        ReportFirstFrame();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tavimo: the game stopped: %s\n", e.what());
        emscripten_cancel_main_loop();
    }
}

// A hidden tab or a locked phone pauses the game; SDL reports page visibility and focus
// as window events, the same ones the desktop window sends.
void WebGame::FollowPage(const engine::WindowEvents& events) {
    if (events.resized) {
        const engine::WindowMetrics metrics = window_->GetMetrics();
        engine::BrowserViewport::UpdateScreen(metrics.drawableSize.x, metrics.drawableSize.y);
    }
    if (events.focusLost) paused_ = true;
    if (events.focusGained) paused_ = false;
}

void WebGame::StepGame() {
    const double now = emscripten_get_now();
    const float dt = std::clamp(static_cast<float>((now - lastFrameMs_) / 1000.0), 0.0f, kLongestFrame);
    lastFrameMs_ = now;
    if (!paused_) session_->Step(dt);
}

// The page and its tests measure the time to the first drawn frame from this line.
void WebGame::ReportFirstFrame() {
    if (drewFrame_) return;
    drewFrame_ = true;
    EM_ASM({ console.log("tavimo: first frame at " + performance.now().toFixed(0) + " ms"); });
}

}  // namespace tavimo
