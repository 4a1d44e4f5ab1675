#pragma once
#include <memory>

#include "app/GameSession.h"
#include "engine/platform/Window.h"

namespace tavimo {

// The game in a browser page: the same session the desktop runs, stepped from the
// browser's animation frame at the display's pace, on the page's canvas. The event log
// goes to the console, one JSON line per event, in the headless run's vocabulary.
class WebGame {
public:
    // Opens the canvas and starts the session; false, with the reason on the console, when
    // the game cannot run (no WebGL 2, content missing).
    bool Start();
    // One animation frame. Nothing escapes it: an error stops the loop with a console message.
    void Frame();

    GameSession& Session() { return *session_; }
    engine::Window& GetWindow() { return *window_; }

    // A frame after a long stall (a debugger, a busy phone) advances the game by this much
    // at most, so that the board never jumps.
    static constexpr float kLongestFrame = 0.1f;

private:
    static RunOptions PageOptions();
    static void UseBrowserServices();
    void FollowPage(const engine::WindowEvents& events);
    void StepGame();
    void ReportFirstFrame();

    std::unique_ptr<GameSession> session_;
    std::unique_ptr<engine::Window> window_;
    double lastFrameMs_ = 0.0;
    bool paused_ = false;
    bool drewFrame_ = false;
};

}  // namespace tavimo
