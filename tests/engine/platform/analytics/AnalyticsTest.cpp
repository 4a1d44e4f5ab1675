/*
 * Drives the static Analytics class through its start-up and its event calls. Initialize queues a
 * completion that arrives when a frame pumps the main-thread dispatcher at or after its due time,
 * so the tests set the game time and pump by hand. Events go to the installed backend and to an
 * observer, and are compared there as whole records. One backend keeps calls in memory; the other
 * appends JSON lines to a file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/loop/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/analytics/Analytics.h"
#include "tests/support/CaptureStderr.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using tavimo::test::CaptureStderr;
using tavimo::test::TempDir;

class AnalyticsTest : public ::testing::Test {
protected:
    // Time, the dispatcher and Analytics are static and outlive a test, so each test starts and
    // ends by resetting them.
    AnalyticsTest() {
        Time::Reset();
        MainThreadDispatcher::Reset();
        Analytics::Reset();
        auto backend = std::make_unique<MemoryAnalyticsBackend>();
        // Analytics takes ownership of the backend on the next line, so this raw pointer is kept
        // first. Use it only while that backend is installed.
        memory = backend.get();
        Analytics::UseBackend(std::move(backend));
    }
    ~AnalyticsTest() override {
        Analytics::Reset();
        MainThreadDispatcher::Reset();
        // Undoes the switch to game time that the file backend test makes.
        Clock::UseGameTime(false);
        Time::Reset();
    }

    // One frame at game time t, as the frame loop delivers completions.
    static void FrameAt(double t) {
        // The time is set before the pump, which decides by it what is due.
        Time::timeAsDouble = t;
        MainThreadDispatcher::Pump();
    }

    static std::vector<nlohmann::json> ReadLines(const fs::path& file) {
        std::istringstream text(TempDir::ReadText(file));
        std::vector<nlohmann::json> lines;
        // parse throws on malformed text, so a broken or half-written line fails the test.
        for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    // The record expected from GameStarted; fields not set here keep their defaults.
    static AnalyticsCall Started(const std::string& level) {
        AnalyticsCall c;
        c.kind = "game_started";
        c.level = level;
        return c;
    }

    MemoryAnalyticsBackend* memory = nullptr;
    std::vector<std::pair<bool, bool>> callbacks;
    // Keeps both arguments of each call, so a test can check how often it was called as well as
    // with what.
    Analytics::InitFinished record = [this](bool a, bool b) { callbacks.emplace_back(a, b); };
};

TEST_F(AnalyticsTest, ASubscriptionBeforeInitIsCalledWhenInitCompletes) {
    Analytics::Initialize(0.1);
    Analytics::SubscribeInitFinished(record);
    FrameAt(0.05);
    EXPECT_TRUE(callbacks.empty());
    EXPECT_FALSE(Analytics::IsInitialized());

    // Exactly at the due time, 0 + 0.1, counts as due.
    FrameAt(0.1);
    EXPECT_EQ(callbacks, (std::vector<std::pair<bool, bool>>{{true, true}}));
    EXPECT_TRUE(Analytics::IsInitialized());
    FrameAt(1.0);
    EXPECT_EQ(callbacks.size(), 1u) << "each subscriber hears it once";
}

TEST_F(AnalyticsTest, ASubscriptionAfterInitIsCalledInsideTheCall) {
    Analytics::Initialize(0.0);
    FrameAt(0.0);
    // No frame is pumped after this, so the callback can only have come from inside the
    // subscription itself.
    Analytics::SubscribeInitFinished(record);
    EXPECT_EQ(callbacks.size(), 1u);
}

TEST_F(AnalyticsTest, OnlyTheFirstInitializeCounts) {
    Analytics::Initialize(0.1);
    Analytics::Initialize(5.0);
    Analytics::SubscribeInitFinished(record);
    FrameAt(0.1);
    EXPECT_EQ(callbacks.size(), 1u);
    // The second call would have been due at 5.0; an empty queue after the first completes shows
    // that it left nothing waiting.
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
}

TEST_F(AnalyticsTest, ResetForgetsAPendingInit) {
    Analytics::Initialize(0.1);
    Analytics::Reset();
    // Subscribed after the reset and before the next Initialize: it must stay silent for the
    // dropped start-up and still hear the later one.
    Analytics::SubscribeInitFinished(record);
    FrameAt(1.0);
    EXPECT_TRUE(callbacks.empty());
    EXPECT_FALSE(Analytics::IsInitialized());

    Analytics::Initialize(0.1);
    // The delay counts from the game time at the call: 1.0 + 0.1 = 1.1.
    FrameAt(1.1);
    EXPECT_EQ(callbacks.size(), 1u);
}

TEST_F(AnalyticsTest, CallsReachTheBackendAndTheObserverWithTheirArguments) {
    std::vector<AnalyticsCall> observed;
    // The observer refers to a local vector, so no event may be sent once this test body has
    // ended.
    Analytics::SetObserver([&](const AnalyticsCall& call) { observed.push_back(call); });
    Analytics::GameStarted("Level_0005");
    Analytics::GameFinished(true, 0.0f, "Level_0005");
    Analytics::CustomEvent("1_2_0_Wins:5:1:0");

    // The score passed above is 0, so the record's default score has to match it.
    AnalyticsCall finished;
    finished.kind = "game_finished";
    finished.level = "Level_0005";
    finished.completed = true;
    AnalyticsCall custom;
    custom.kind = "custom";
    custom.name = "1_2_0_Wins:5:1:0";
    const std::vector<AnalyticsCall> expected{Started("Level_0005"), finished, custom};
    EXPECT_EQ(memory->Calls(), expected);
    EXPECT_EQ(observed, expected);
}

TEST_F(AnalyticsTest, TheFileBackendAppendsOneJsonLinePerCall) {
    TempDir dir;
    // Stamps come from the game clock instead of the real one, so the time written is known
    // exactly: the epoch plus 2.5.
    Clock::UseGameTime(true);
    Time::timeAsDouble = 2.5;
    Analytics::UseBackend(std::make_unique<FileAnalyticsBackend>(dir.Sub("data")));
    Analytics::GameStarted("Tutorial_1");
    Analytics::GameFinished(false, 0.25f, "Tutorial_1");
    // A new backend on the same folder stands for a second run of the game; the two lines already
    // written must survive it.
    Analytics::UseBackend(std::make_unique<FileAnalyticsBackend>(dir.Sub("data")));
    Analytics::CustomEvent("Debug_Loses:-2:1:0");

    const auto lines = ReadLines(dir.Path() / "data" / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u) << "a second run appends";
    const double time = static_cast<double>(Clock::kGameTimeEpoch) + 2.5;
    EXPECT_EQ(lines[0], (nlohmann::json{{"call", "game_started"}, {"level", "Tutorial_1"}, {"time", time}}));
    // 0.25 is exact in binary, so the float score equals the double read back from the file.
    EXPECT_EQ(lines[1], (nlohmann::json{{"call", "game_finished"}, {"completed", false}, {"score", 0.25},
                                        {"level", "Tutorial_1"}, {"time", time}}));
    EXPECT_EQ(lines[2], (nlohmann::json{{"call", "custom"}, {"name", "Debug_Loses:-2:1:0"}, {"time", time}}));
}

TEST_F(AnalyticsTest, AnUnwritableFolderWarnsOnceAndTheGameGoesOn) {
    TempDir dir;
    // A plain file where a folder is needed makes the path impossible for any user, which file
    // permissions would not do for an administrator.
    TempDir::WriteText(dir.Path() / "file", "");
    const std::string folder = dir.Sub("file/data");
    std::vector<AnalyticsCall> observed;
    Analytics::SetObserver([&](const AnalyticsCall& call) { observed.push_back(call); });
    Analytics::UseBackend(std::make_unique<FileAnalyticsBackend>(folder));

    // Capture begins after the backend is built, so the one warning counted here has to come from
    // the calls themselves.
    CaptureStderr err;
    for (int i = 0; i < 3; ++i) Analytics::GameStarted("Level_0001");
    EXPECT_EQ(err.LineCount(), 1) << err.Text();
    EXPECT_NE(err.Text().find(folder), std::string::npos) << err.Text();
    EXPECT_NE(err.Text().find("Not a directory"), std::string::npos) << err.Text();
    // The failed writes must not keep events from the observer: all three arrive.
    EXPECT_EQ(observed.size(), 3u);
}

}  // namespace
}  // namespace engine
