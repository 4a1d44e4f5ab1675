#include "app/run/WindowApp.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <future>
#include <thread>

#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/Platform/EnvironmentManager.h"
#include "app/scene/GameContent.h"
#include "app/look/GameLooks.h"
#include "app/look/MotionFile.h"
#include "app/run/GameSession.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/SimulatedDisplay.h"
#include "engine/loop/Time.h"
#include "engine/platform/window/Screen.h"
#include "engine/platform/window/ScreenCapture.h"
#include "engine/platform/window/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/gles3/GlesRenderer.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/InputFieldClicks.h"

namespace tavimo {
namespace {

constexpr float kTickSeconds = static_cast<float>(engine::TickScheduler::kTickSeconds);

// The wall clock in seconds since the first reading.
std::function<double()> SteadyClock() {
    return [start = std::chrono::steady_clock::now()] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
}
// The browser build has no threads: there the fonts are baked when the renderer takes them.
#if defined(__EMSCRIPTEN__)
constexpr std::launch kFontBaking = std::launch::deferred;
#else
constexpr std::launch kFontBaking = std::launch::async;
#endif
// A paused game wakes on any event; the timeout only bounds how long a signal or a closed
// display could go unnoticed.
constexpr int kIdleWaitMs = 500;

}  // namespace

WindowApp::WindowApp(RunOptions options) : options_(std::move(options)) {
    std::sort(options_.screenshots.begin(), options_.screenshots.end(),
              [](const RunOptions::Screenshot& a, const RunOptions::Screenshot& b) { return a.time < b.time; });
}

WindowApp::~WindowApp() {
    audio_.Close();
    session_.reset();
    renderer_.reset();
    window_.reset();
}

// Start-up, first half: the window and its context, and the renderer.
bool WindowApp::Open(std::string& error) {
    // A window plays on until it is closed.
    if (!options_.maxSecondsGiven) options_.maxSeconds = 1e9;
    engine::WindowSettings settings;
    settings.size = {options_.windowWidth, options_.windowHeight};
    settings.fullscreen = options_.fullscreen;
    // The fonts are baked while SDL and Mesa open the window, the longest wait of a launch.
    std::future<engine::FontAtlas> fonts = std::async(kFontBaking, [] { return engine::FontAtlas::Load(TAVIMO_FONT_DIR); });
    window_ = engine::Window::Open(settings, error);
    if (!window_) return false;
    try {
        renderer_ = std::make_unique<engine::gles3::GlesRenderer>(fonts.get());
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    GameLooks::Register();
    RegisterMotion();
    return true;
}

// A motion file that does not load costs the interface its motion, never the game.
void WindowApp::RegisterMotion() const {
    const std::filesystem::path root =
        options_.contentDir.empty() ? GameContent::DefaultFolder() : std::filesystem::path(options_.contentDir);
    try {
        MotionFile::Register(root / "interface" / "motion.json");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tavimo: the interface stays still: %s\n", e.what());
    }
}

// Start-up, second half: the game at the window's size, its frames drawn by the renderer.
void WindowApp::Start() {
    if (window_) {
        const engine::WindowMetrics metrics = window_->GetMetrics();
        options_.screenWidth = metrics.drawableSize.x;
        options_.screenHeight = metrics.drawableSize.y;
    } else {
        // Nothing is drawn, so there is nothing to capture (as in a headless run).
        options_.screenshots.clear();
    }
    // A window nobody sees (offscreen screenshots) stays silent, as a headless run does.
    options_.loadSounds = IsVisibleToPlayer() && audio_.Open();
    session_ = std::make_unique<GameSession>(options_);
    if (servicesPrepared_) session_->OnServicesPrepared(servicesPrepared_);
    session_->Start();
    engine::FrameLoop& loop = session_->GetLoop();
    loop.onPlatformEvents = [this] {
        engine::Input::BeginFrame();
        clicks_.Update(session_->GetScene());
        engine::InputFieldClicks::Update(session_->GetScene());
    };
    ChooseDisplayClock();
    ticks_ = engine::TickScheduler(displayClock_());
}

// Runs that must repeat (a simulated display, captures, an invisible window) follow a
// simulated clock; a window a person plays follows the wall clock.
void WindowApp::ChooseDisplayClock() {
    if (displayClock_) return;
    if (options_.displayHz > 0)
        displayClock_ = [display = engine::SimulatedDisplay(options_.displayHz)]() mutable { return display.NextFrameTime(); };
    else if (Capturing() || !IsVisibleToPlayer())
        displayClock_ = [display = engine::SimulatedDisplay(options_.fps, 0.0)]() mutable { return display.NextFrameTime(); };
    else
        displayClock_ = SteadyClock();
}

bool WindowApp::IsVisibleToPlayer() const { return window_ && window_->IsVisibleToPlayer(); }

bool WindowApp::Frame() {
    if (window_) OnWindowEvents(window_->PollEvents());
    if (closeRequested_) return false;
    const double now = displayClock_();
    // Paused, minimised or hidden: the last frame shown stays as it is and game time stands
    // still (time spent paused is never owed to the game), so there is nothing to draw until
    // the game comes back.
    if (paused_) {
        ticks_.Restart(now);
        if (redrawWhilePaused_) RedrawPaused();
        audio_.Update();
        return !ShouldEnd();
    }
    lastFrame_ = std::chrono::steady_clock::now();
    RunDueTicks(now);
    Draw();
    audio_.Update();
    TakeDueScreenshots();
    if (window_) window_->Present();
    redrawWhilePaused_ = false;
    return !ShouldEnd();
}

// A window still on screen but paused (it lost the focus) that was resized or uncovered shows
// the game again as it stands, the bodies where the last frame drew them: one frame, no tick.
void WindowApp::RedrawPaused() {
    redrawWhilePaused_ = false;
    Draw();
    if (window_) window_->Present();
}

void WindowApp::WaitForNextFrame() {
    if (!window_) return;
    if (paused_) {
        window_->WaitForEvent(kIdleWaitMs);
        return;
    }
    // Runs that capture pictures or play a simulated display go as fast as they can.
    if (Capturing() || options_.displayHz > 0 || window_->PresentWaitsForDisplay()) return;
    const std::chrono::duration<double> frame(1.0 / window_->DisplayRate());
    std::this_thread::sleep_until(lastFrame_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame));
}

long long WindowApp::PresentCount() const { return window_ ? window_->PresentCount() : 0; }

bool WindowApp::Capturing() const { return !options_.screenshots.empty() || !options_.levelScreenshotsDir.empty(); }

// A tick not run here (a screenshot is due first) is run in the next frame.
void WindowApp::RunDueTicks(double now) {
    const int due = ticks_.TicksDue(now);
    for (int i = 0; i < due && KeepsTicking() && !ScreenshotDue(); ++i) {
        session_->Step(kTickSeconds);
        ticks_.TickRan();
    }
}

// Bodies are drawn as far past the last tick as the display frame lies, up to their last
// physics step; everything else shows the last tick. A paused frame shows the bodies where
// the last frame did.
void WindowApp::Draw() {
    if (!renderer_) return;
    if (!paused_)
        stepFraction_ = session_->GetLoop().StepFraction(ticks_.Lead() * engine::TickScheduler::kTickSeconds * engine::Time::timeScale);
    renderer_->Render(session_->GetScene(), engine::Time::timeAsDouble, stepFraction_);
}

void WindowApp::OnWindowEvents(const engine::WindowEvents& events) {
    if (events.closeRequested) closeRequested_ = true;
    if (events.resized) ApplyScreenSize();
    if (events.resized || events.exposed) redrawWhilePaused_ = true;
    if (events.focusLost) SetPaused(true);
    if (events.focusGained) SetPaused(false);
}

// The one place where the app goes to the background and comes back: game time stops (no
// tick), a held press is let go, and the sound pauses with it.
void WindowApp::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) engine::Input::InjectCancelAll();
    audio_.SetPaused(paused);
}

void WindowApp::ApplyScreenSize() {
    const engine::WindowMetrics metrics = window_->GetMetrics();
    if (metrics.drawableSize.x == engine::Screen::GetWidth() && metrics.drawableSize.y == engine::Screen::GetHeight()) return;
    engine::Screen::SetSize(metrics.drawableSize.x, metrics.drawableSize.y);
    RefitCamera();
}

// A new screen shape fits the camera again, as a level start does, so the board stays whole;
// a won level keeps its backed-off view.
void WindowApp::RefitCamera() {
    InGameManager* inGame = session_->GetManagers().inGame.Get();
    if (!inGame || !inGame->MainCam) return;
    const float distance = inGame->IsLvlCompleteCamAnimDone ? 1.1f : 1.0f;
    inGame->MainCam->GetTransform().SetPosition(
        inGame->AdjustCameraPose(Constants::CameraMinFrustumWidth, Constants::CameraMinFrustumHeight, distance));
    if (inGame->EnvMgr) inGame->EnvMgr->SetUp();
}

bool WindowApp::ScreenshotDue() const {
    return nextScreenshot_ < options_.screenshots.size() &&
           options_.screenshots[nextScreenshot_].time <= engine::Time::timeAsDouble + 1e-9;
}

void WindowApp::TakeDueScreenshots() {
    if (!window_) return;
    std::string requestError;
    if (!engine::ScreenCapture::TakeRequested(requestError)) {
        std::fprintf(stderr, "tavimo: %s\n", requestError.c_str());
        failed_ = true;
    }
    bool read = false;
    engine::CapturedImage image;
    while (ScreenshotDue()) {
        if (!read) image = engine::ScreenCapture::Read();
        read = true;
        std::string error;
        if (!engine::ScreenCapture::WritePng(image, options_.screenshots[nextScreenshot_].path, error)) {
            std::fprintf(stderr, "tavimo: %s\n", error.c_str());
            failed_ = true;
        }
        ++nextScreenshot_;
    }
}

// A session that is done runs no more, so a run ends on the tick a headless one does; but
// game time goes on to the screenshots still due, as a script may end before they come.
bool WindowApp::KeepsTicking() const {
    if (session_->HasFailed()) return false;
    return !session_->IsDone() || nextScreenshot_ < options_.screenshots.size();
}

bool WindowApp::ShouldEnd() const {
    // A failed session stops its clock, so screenshots still due would never come.
    if (session_->HasFailed()) return true;
    if (!options_.screenshots.empty()) return nextScreenshot_ >= options_.screenshots.size();
    return session_->IsDone();
}

// Shut-down: the end line of the event log, then the window.
int WindowApp::Close() {
    audio_.Close();
    int code = session_ ? session_->Finish() : 1;
    if (failed_) code = 1;
    session_.reset();
    renderer_.reset();
    window_.reset();
    return code;
}

int WindowApp::Run() {
    Start();
    while (Frame()) WaitForNextFrame();
    return Close();
}

}  // namespace tavimo
