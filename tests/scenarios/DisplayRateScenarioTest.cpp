// The window's frame function on displays of any rate plays the game a headless run plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Scripts/Game/Pin/Pin.h"
#include "app/run/GameSession.h"
#include "app/run/WindowApp.h"
#include "app/scene/PinLocator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Game frames in which the primary button went down.
class PressCounter : public engine::Behaviour {
public:
    std::vector<std::int64_t> downFrames;
    void Update() override {
        if (engine::Input::GetMouseButtonDown(0)) downFrames.push_back(engine::Time::frameCount);
    }
};

// The first tutorial in the window's frame function with no window, on a display clock the
// test sets frame by frame.
class DisplayInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunOptions options;
        options.headless = true;
        options.levelFile = std::string(TAVIMO_CONTENT_DIR) + "/levels/tutorial-1-pull.json";
        options.dataDir = dir.Sub("data");
        options.maxSeconds = 60.0;
        app = std::make_unique<WindowApp>(options);
        app->UseDisplayClock([this] { return now; });
        app->Start();
        pinObserver = Pin::StateChanged.Connect([this](const Pin&, PinState state) { pulls += state == PinState::PulledOut ? 1 : 0; });
        counter = &app->GetSession().GetScene().CreateGameObject("counter").AddComponent<PressCounter>();
        // One second of a 60 Hz display: the level is in play and its pin waits.
        for (int frame = 0; frame <= 60; ++frame) FrameAt(frame / 60.0);
        ASSERT_EQ(engine::Time::frameCount, 60);
    }
    void TearDown() override {
        Pin::StateChanged.Disconnect(pinObserver);
        app->Close();
    }
    void FrameAt(double seconds) {
        now = seconds;
        app->Frame();
    }
    // A quick tap on the pin, queued as the window's events are before a frame.
    void TapPin() {
        std::string whyNot;
        const std::optional<glm::vec3> at = PinLocator::ScreenPoint("Pin", whyNot);
        ASSERT_TRUE(at) << whyNot;
        engine::Input::InjectPointerDown({at->x, at->y});
        engine::Input::InjectPointerUp({at->x, at->y});
    }

    TempDir dir;
    std::unique_ptr<WindowApp> app;
    PressCounter* counter = nullptr;
    double now = 0.0;
    int pinObserver = 0;
    int pulls = 0;  // the pin pulled out (it goes back in by itself once its balls have left)
};

TEST_F(DisplayInputTest, APressInAFrameWithoutATickArrivesAtTheNextTickOnce) {
    TapPin();
    FrameAt(60.5 / 60.0);  // a 120 Hz frame between two ticks
    EXPECT_EQ(engine::Time::frameCount, 60) << "no tick in this frame";
    EXPECT_TRUE(counter->downFrames.empty());
    EXPECT_EQ(pulls, 0);

    FrameAt(61.0 / 60.0);
    EXPECT_EQ(counter->downFrames, std::vector<std::int64_t>{61});
    EXPECT_EQ(pulls, 1) << "the pin is pulled at the next tick";
    for (int frame = 62; frame < 70; ++frame) FrameAt(frame / 60.0);
    EXPECT_EQ(counter->downFrames.size(), 1u) << "and never again";
}

TEST_F(DisplayInputTest, AFrameWithTwoTicksDeliversAPressOnce) {
    TapPin();
    FrameAt(62.0 / 60.0);  // a 30 Hz frame: two ticks
    EXPECT_EQ(engine::Time::frameCount, 62);
    EXPECT_EQ(counter->downFrames, std::vector<std::int64_t>{61}) << "read by the first tick only";
    EXPECT_EQ(pulls, 1);
}

// A frame that took a second (a stalled phone) runs four ticks, and the game then goes on at
// its pace: no spiral of ever longer frames.
TEST_F(DisplayInputTest, AStalledFrameRunsAtMostFourTicks) {
    FrameAt(2.0);
    EXPECT_EQ(engine::Time::frameCount, 64);
    FrameAt(2.0 + 1.0 / 60.0);
    EXPECT_EQ(engine::Time::frameCount, 65);
}

// The stored solutions of the levels whose ramps or belts push once a frame, played headless
// at 60 fps and through the window's frame function on displays of each rate with jitter:
// the same event log, byte for byte.
class DisplayRateLogTest : public ::testing::TestWithParam<const char*> {
protected:
    std::string Log(const std::vector<std::string>& extra) {
        const std::string level = std::string(TAVIMO_CONTENT_DIR) + "/levels/" + GetParam();
        std::vector<std::string> args = {"--start-level", "0", "--level-file", level + ".json", "--script", level + ".solution.json",
                                         "--max-seconds", "60", "--data-dir", dir.Sub("data" + std::to_string(runs))};
        args.insert(args.end(), extra.begin(), extra.end());
        const fs::path events = dir.Path() / ("events" + std::to_string(runs++) + ".jsonl");
        const test::GameRun run = test::RunGame(args, events);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return test::ReadFile(events);
    }
    TempDir dir;
    int runs = 0;
};

TEST_P(DisplayRateLogTest, EveryDisplayRatePlaysTheHeadlessGame) {
    const std::string headless = Log({});
    ASSERT_NE(headless.find("\"state\":\"LevelComplete\""), std::string::npos) << "the solution wins headless";
    for (const int hz : {30, 60, 90, 120, 144}) EXPECT_EQ(Log({"--display-hz", std::to_string(hz)}), headless) << hz << " Hz";
}

INSTANTIATE_TEST_SUITE_P(RampLevels, DisplayRateLogTest,
                         ::testing::Values("level-007-conveyor", "level-026-conveyor-across", "level-040-grand-finale"));

}  // namespace
}  // namespace tavimo
