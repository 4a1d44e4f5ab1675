#include "app/web/WebGame.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "app/web/AudioUnlock.h"
#include "engine/platform/haptics/Haptics.h"
#include "engine/platform/prefs/PlayerPrefs.h"
#include "engine/platform/web/BrowserViewport.h"
#include "engine/platform/web/LocalStoragePrefsBackend.h"
#include "engine/platform/web/VibrationHapticsBackend.h"
#include "engine/platform/window/Screen.h"

namespace tavimo {
namespace {

// "?screenshot=T" in the page's address captures the frame at game time T, as
// `tavimo --screenshot T FILE` does on the desktop, so the two can be compared; NaN without.
EM_JS(double, TavimoScreenshotTime, (), {
    var value = new URLSearchParams(window.location.search).get("screenshot");
    return value === null || value === "" || isNaN(Number(value)) || Number(value) < 0 ? NaN : Number(value);
});

}  // namespace

// The canvas's size on the page is the window size; SDL scales the drawing buffer by the
// pixel ratio and follows the canvas when the page resizes or the phone turns.
RunOptions WebGame::PageOptions() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    RunOptions options;
    options.windowWidth = std::max(1, static_cast<int>(cssWidth));
    options.windowHeight = std::max(1, static_cast<int>(cssHeight));
    options.eventsPath = "-";          // standard output is the console
    options.dataDir = "/tmp/tavimo";  // the analytics log stays in page memory
    if (const double t = TavimoScreenshotTime(); t == t) options.screenshots.push_back({t, kScreenshotFile});
    return options;
}

// The safe area is known before the interface lays itself out.
void WebGame::UseBrowserServices() {
    engine::BrowserViewport::UpdateScreen(engine::Screen::GetWidth(), engine::Screen::GetHeight());
    engine::PlayerPrefs::UseBackend(std::make_unique<engine::LocalStoragePrefsBackend>());
    engine::Haptics::UseBackend(std::make_unique<engine::VibrationHapticsBackend>());
}

bool WebGame::Start() {
    RunOptions options = PageOptions();
    screenshotRun_ = !options.screenshots.empty();
    app_ = std::make_unique<WindowApp>(std::move(options));
    app_->OnServicesPrepared(&WebGame::UseBrowserServices);
    std::string error;
    try {
        if (app_->Open(error)) {
            app_->Start();
            AudioUnlock::WaitForFirstGesture();
            return true;
        }
        std::fprintf(stderr, "tavimo: the game needs WebGL 2, which this browser did not give (%s)\n", error.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tavimo: %s\n", e.what());
    }
    return false;
}

void WebGame::Frame() {
    try {
        const bool goOn = app_->Frame();
        FollowSafeArea();
        ReportFirstFrame();
        if (!goOn) Stop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tavimo: the game stopped: %s\n", e.what());
        emscripten_cancel_main_loop();
    }
}

// A screenshot run ends after its picture, which the page then reads from the game's files.
void WebGame::Stop() {
    emscripten_cancel_main_loop();
    std::printf("tavimo: stopped%s%s\n", screenshotRun_ ? "; screenshot in " : "", screenshotRun_ ? kScreenshotFile : "");
    std::fflush(stdout);
}

// The insets change with the screen's shape (a turn of the phone), and only then.
void WebGame::FollowSafeArea() {
    const int width = engine::Screen::GetWidth();
    const int height = engine::Screen::GetHeight();
    if (width == safeAreaWidth_ && height == safeAreaHeight_) return;
    safeAreaWidth_ = width;
    safeAreaHeight_ = height;
    engine::BrowserViewport::UpdateScreen(width, height);
}

// The page and its tests measure the time to the first drawn frame from this line.
void WebGame::ReportFirstFrame() {
    if (drewFrame_) return;
    drewFrame_ = true;
    EM_ASM({ console.log("tavimo: first frame at " + performance.now().toFixed(0) + " ms"); });
}

}  // namespace tavimo
