/*
 * Drives a real WindowApp frame by frame on SDL's offscreen video and dummy audio drivers,
 * checking what a pause stops. Each test queues the SDL window event it is given as parameter,
 * runs frames so the app takes it in, then compares the present count and the engine's global game
 * time with later readings.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "app/run/WindowApp.h"
#include "engine/loop/Time.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

void SendWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&event);
}

// A paused game, whatever paused it, costs no drawing and no game time.
class WindowPauseTest : public ::testing::TestWithParam<SDL_WindowEventID> {
protected:
    void SetUp() override {
        // Set before Open, because SDL reads the driver names when its subsystems start.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        RunOptions options;
        options.dataDir = dir.Sub("data");
        std::filesystem::create_directories(options.dataDir);
        options.windowWidth = 108;
        options.windowHeight = 192;
        app = std::make_unique<WindowApp>(options);
        std::string error;
        if (!app->Open(error)) throw std::runtime_error("no offscreen window: " + error);
        app->Start();
    }
    void TearDown() override { app->Close(); }
    void Frames(int n) {
        // A failed assertion here leaves only this helper; the calling test carries on.
        for (int i = 0; i < n; ++i) ASSERT_TRUE(app->Frame());
    }

    test::TempDir dir;
    std::unique_ptr<WindowApp> app;
};

TEST_P(WindowPauseTest, APausedWindowDrawsNothingAndItsGameTimeStandsStill) {
    Frames(3);
    EXPECT_EQ(app->PresentCount(), 3);
    SendWindowEvent(GetParam());
    // These frames let the pause take hold, so the readings below start from a settled state.
    Frames(5);
    const double pausedAt = engine::Time::timeAsDouble;
    const long long presented = app->PresentCount();
    Frames(5);
    EXPECT_EQ(app->PresentCount(), presented);
    EXPECT_EQ(engine::Time::timeAsDouble, pausedAt);
    // The event that ends the wait is the one that brings the game back.
    SendWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    app->WaitForNextFrame();
    Frames(2);
    // Exactly one picture per resumed frame: the wait itself adds none to the count.
    EXPECT_EQ(app->PresentCount(), presented + 2);
    EXPECT_GT(engine::Time::timeAsDouble, pausedAt);
}

// Resized or uncovered while paused, the window shows the game once more, still standing still.
TEST_P(WindowPauseTest, APausedWindowThatLostItsPictureDrawsItOnceWithoutAStep) {
    Frames(2);
    SendWindowEvent(GetParam());
    Frames(2);
    const double pausedAt = engine::Time::timeAsDouble;
    const long long presented = app->PresentCount();
    SendWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    Frames(3);
    // Three frames but one new picture, so the redraw request is used up once served.
    EXPECT_EQ(app->PresentCount(), presented + 1);
    EXPECT_EQ(engine::Time::timeAsDouble, pausedAt);
}

INSTANTIATE_TEST_SUITE_P(Pauses, WindowPauseTest,
                         ::testing::Values(SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN));

}  // namespace
}  // namespace tavimo
