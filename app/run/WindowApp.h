#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/run/RunOptions.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/loop/TickScheduler.h"
#include "engine/ui/ButtonClicks.h"

namespace engine {
class Window;
struct WindowEvents;
namespace gles3 {
class GlesRenderer;
}
}  // namespace engine

namespace tavimo {

class GameSession;

// The game in a window: the same session as headless play, driven by the display. One
// Frame() is one display frame (window events and input, the game ticks due by the display
// clock, one drawing of the latest state, due screenshots, present); the desktop loop calls
// it until it says stop, and the web build calls it from the browser's animation frame.
// The game itself always advances in ticks of exactly 1/60 s (TickScheduler), so a 30 Hz
// phone and a 144 Hz monitor play the very game a headless run plays.
class WindowApp {
public:
    explicit WindowApp(RunOptions options);
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // Opens the window; false with the reason when there is none. Without Open the app
    // runs displayless: the same frames and ticks, nothing drawn (--headless --display-hz).
    bool Open(std::string& error);
    // The display's clock in seconds, read once per Frame. Before Start; without it Start
    // picks one: a simulated display at --display-hz with jitter, at --fps without for runs
    // nobody watches (so their pictures repeat), else the wall clock.
    void UseDisplayClock(std::function<double()> clock) { displayClock_ = std::move(clock); }
    // Handed to the session before it starts (GameSession::OnServicesPrepared).
    void OnServicesPrepared(std::function<void()> setup) { servicesPrepared_ = std::move(setup); }
    // Starts the game in the open window (throws on content that cannot be played).
    void Start();
    // True when a person can see the window; false under SDL's offscreen driver.
    bool IsVisibleToPlayer() const;
    // One frame; false once the app should end (window closed, last screenshot taken, the
    // script or --max-seconds over).
    bool Frame();
    // Ends the session (progress is already on disk) and closes the window; the exit code.
    int Close();

    // Start, Frame until done, Close; after a successful Open.
    int Run();
    // Between two frames of Run: a paused game sleeps until the window hears something; one
    // in play keeps to the display's rate when presenting does not wait for it (no vsync).
    void WaitForNextFrame();
    // Frames shown so far; a paused game shows none.
    long long PresentCount() const;

    GameSession& GetSession() { return *session_; }
    const engine::gles3::GlesRenderer& GetRenderer() const { return *renderer_; }

private:
    void RegisterMotion() const;
    void OnWindowEvents(const engine::WindowEvents& events);
    void SetPaused(bool paused);
    void ApplyScreenSize();
    void RefitCamera();
    void ChooseDisplayClock();
    void RunDueTicks(double now);
    void Draw();
    bool ScreenshotDue() const;
    void TakeDueScreenshots();
    bool KeepsTicking() const;
    bool ShouldEnd() const;
    bool Capturing() const;
    void RedrawPaused();

    RunOptions options_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::gles3::GlesRenderer> renderer_;
    std::unique_ptr<GameSession> session_;
    engine::ButtonClicks clicks_;
    std::function<void()> servicesPrepared_;
    engine::SdlAudioOutput audio_;
    std::function<double()> displayClock_;
    engine::TickScheduler ticks_;
    size_t nextScreenshot_ = 0;
    bool paused_ = false;
    bool redrawWhilePaused_ = false;  // a paused window's picture was lost (resized, uncovered)
    std::chrono::steady_clock::time_point lastFrame_{};  // when the last frame in play began
    float stepFraction_ = 1.0f;  // how far the last drawn frame lay between two physics steps
    bool closeRequested_ = false;
    bool failed_ = false;
};

}  // namespace tavimo
