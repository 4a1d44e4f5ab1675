#include "app/run/WindowApp.h"

#include <algorithm>
#include <cstdio>
#include <exception>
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
#include "engine/loop/Time.h"
#include "engine/platform/window/Screen.h"
#include "engine/platform/window/ScreenCapture.h"
#include "engine/platform/window/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/gles3/GlesRenderer.h"
#include "engine/ui/InputFieldClicks.h"

namespace tavimo {
namespace {

// A frame that took longer than this (a drag of the window, a breakpoint) counts as this
// long, so the board does not jump.
constexpr float kMaxFrameSeconds = 0.1f;
// A paused game wakes on any event; the timeout only bounds how long a signal or a closed
// display could go unnoticed.
constexpr int kIdleWaitMs = 500;

}  // namespace

WindowApp::WindowApp(RunOptions options) : options_(std::move(options)) {
    std::sort(options_.screenshots.begin(), options_.screenshots.end(),
              [](const RunOptions::Screenshot& a, const RunOptions::Screenshot& b) { return a.time < b.time; });
    // A window plays on until it is closed.
    if (!options_.maxSecondsGiven) options_.maxSeconds = 1e9;
}

WindowApp::~WindowApp() {
    audio_.Close();
    session_.reset();
    renderer_.reset();
    window_.reset();
}

// Start-up, first half: the window and its context, and the renderer.
bool WindowApp::Open(std::string& error) {
    engine::WindowSettings settings;
    settings.size = {options_.windowWidth, options_.windowHeight};
    settings.fullscreen = options_.fullscreen;
    window_ = engine::Window::Open(settings, error);
    if (!window_) return false;
    try {
        renderer_ = std::make_unique<engine::gles3::GlesRenderer>(TAVIMO_FONT_DIR);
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
    const engine::WindowMetrics metrics = window_->GetMetrics();
    options_.screenWidth = metrics.drawableSize.x;
    options_.screenHeight = metrics.drawableSize.y;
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
    loop.onRender = [this](float stepFraction) {
        stepFraction_ = stepFraction;
        renderer_->Render(session_->GetScene(), engine::Time::timeAsDouble, stepFraction_);
    };
    lastFrame_ = std::chrono::steady_clock::now();
}

bool WindowApp::IsVisibleToPlayer() const { return window_ && window_->IsVisibleToPlayer(); }

bool WindowApp::Frame() {
    OnWindowEvents(window_->PollEvents());
    if (closeRequested_) return false;
    // Paused, minimised or hidden: the last frame shown stays as it is and game time stands
    // still, so there is nothing to draw until the game comes back.
    if (paused_) {
        if (redrawWhilePaused_) RedrawPaused();
        audio_.Update();
        return !ShouldEnd();
    }
    session_->Step(NextDelta());
    audio_.Update();
    TakeDueScreenshots();
    window_->Present();
    redrawWhilePaused_ = false;
    return !ShouldEnd();
}

// A window still on screen but paused (it lost the focus) that was resized or uncovered shows
// the game again as it stands, the bodies where the last frame drew them: one frame, no step.
void WindowApp::RedrawPaused() {
    redrawWhilePaused_ = false;
    renderer_->Render(session_->GetScene(), engine::Time::timeAsDouble, stepFraction_);
    window_->Present();
}

void WindowApp::WaitForNextFrame() {
    if (paused_) {
        window_->WaitForEvent(kIdleWaitMs);
        return;
    }
    // Runs that capture pictures step at the fixed rate as fast as they can.
    if (Capturing() || window_->PresentWaitsForDisplay()) return;
    const std::chrono::duration<double> frame(1.0 / window_->DisplayRate());
    std::this_thread::sleep_until(lastFrame_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame));
}

long long WindowApp::PresentCount() const { return window_ ? window_->PresentCount() : 0; }

bool WindowApp::Capturing() const { return !options_.screenshots.empty() || !options_.levelScreenshotsDir.empty(); }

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
    // The frame after a pause does not count the time spent away.
    lastFrame_ = std::chrono::steady_clock::now();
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

// Screenshot runs and runs nobody watches step at the fixed rate, so their pictures repeat;
// a window a person plays follows the clock.
float WindowApp::NextDelta() {
    const auto now = std::chrono::steady_clock::now();
    const float elapsed = std::chrono::duration<float>(now - lastFrame_).count();
    lastFrame_ = now;
    if (Capturing() || !IsVisibleToPlayer()) return 1.0f / static_cast<float>(options_.fps);
    return std::clamp(elapsed, 0.0f, kMaxFrameSeconds);
}

void WindowApp::TakeDueScreenshots() {
    std::string requestError;
    if (!engine::ScreenCapture::TakeRequested(requestError)) {
        std::fprintf(stderr, "tavimo: %s\n", requestError.c_str());
        failed_ = true;
    }
    bool read = false;
    engine::CapturedImage image;
    while (nextScreenshot_ < options_.screenshots.size() &&
           options_.screenshots[nextScreenshot_].time <= engine::Time::timeAsDouble + 1e-9) {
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
