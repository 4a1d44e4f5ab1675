#pragma once
#include <memory>

#include "app/run/WindowApp.h"

namespace tavimo {

// The game in a browser page: the desktop window app on the page's canvas (WebGL 2), its
// one Frame() called at every animation frame. Progress lives in browser storage, haptics
// go to the Vibration API, and the event log goes to the console, one JSON line per
// event, in the headless run's vocabulary.
class WebGame {
public:
    // Opens the canvas and starts the session; false, with the reason on the console, when
    // the game cannot run (no WebGL 2, content missing).
    bool Start();
    // One animation frame. Nothing escapes it: an error stops the loop with a console message.
    void Frame();

    // Where a "?screenshot=T" run leaves its picture, in the page's memory file system.
    static constexpr const char* kScreenshotFile = "/tmp/screenshot.png";

private:
    static RunOptions PageOptions();
    static void UseBrowserServices();
    void FollowSafeArea();
    void Stop();
    void ReportFirstFrame();

    std::unique_ptr<WindowApp> app_;
    int safeAreaWidth_ = 0;
    int safeAreaHeight_ = 0;
    bool drewFrame_ = false;
    bool screenshotRun_ = false;
};

}  // namespace tavimo
