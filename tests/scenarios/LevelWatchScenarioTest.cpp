// --watch: the level file is edited while the game shows it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "Scripts/Game/Common/GameStateManager.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "app/run/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/support/CaptureStderr.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

class LevelWatchScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        level = dir.Path() / "level.json";
        original = TempDir::ReadText(fs::path(TAVIMO_LEVEL_FIXTURES) / "solver" / "two-pins.json");
        TempDir::WriteText(level, original);
        options.headless = true;
        options.levelFile = level.string();
        options.watch = true;
        options.dataDir = dir.Sub("data");
        options.maxSeconds = 60.0;
        session = std::make_unique<GameSession>(options);
        session->Start();
        // The watch looks by the wall clock; here it runs with the frames unless a test holds it.
        session->GetReloader()->UseWallClock([this] { return wall; });
        Play(1.0);
    }
    void Play(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            wall += 1.0 / 60.0;
            session->Step(1.0f / 60.0f);
        }
    }
    // One frame after `wallSeconds` have passed on the wall.
    void FrameAfter(double wallSeconds) {
        wall += wallSeconds;
        session->Step(1.0f / 60.0f);
    }
    std::string OnBoard() const {
        const Level* lvl = session->GetManagers().levelSetup->GetCurLvl();
        return lvl ? lvl->GetGameObject().GetName() : "";
    }
    std::string Note() const { return session->GetManagers().designerNote->GetText(); }
    // The level as it is, under another name: a change the board shows.
    std::string Renamed(const std::string& name) const {
        nlohmann::ordered_json doc = nlohmann::ordered_json::parse(original);
        doc["name"] = name;
        return doc.dump(2);
    }

    TempDir dir;
    fs::path level;
    std::string original;
    RunOptions options;
    double wall = 0.0;
    std::unique_ptr<GameSession> session;
};

TEST_F(LevelWatchScenarioTest, ABrokenEditKeepsTheLevelAndSaysWhyUntilAGoodOneLoads) {
    ASSERT_EQ(OnBoard(), "two-pins");
    nlohmann::ordered_json broken = nlohmann::ordered_json::parse(original);
    // The document still parses after this; one bad value is enough to refuse it, and the message
    // has to point at exactly that value.
    broken["balls"][0]["type"] = 9;
    TempDir::WriteText(level, broken.dump(2));
    test::CaptureStderr terminal;
    Play(1.0);  // the watch looks a few times a second
    EXPECT_EQ(OnBoard(), "two-pins");
    const std::string fault = level.string() + ":/balls/0/type: ";
    // A prefix test: the note has to open with the file and the place of the fault. The terminal
    // gets the same opening after `tavimo: `.
    EXPECT_EQ(Note().rfind(fault, 0), 0u) << Note();
    EXPECT_NE(Note().find("the last level that loaded stays on screen"), std::string::npos) << Note();
    EXPECT_EQ(terminal.Text().rfind("tavimo: " + fault, 0), 0u) << terminal.Text();

    TempDir::WriteText(level, Renamed("two-pins-edited"));
    Play(1.0);
    EXPECT_EQ(OnBoard(), "two-pins-edited");
    // The note must not outlive the fault it describes, so a good load empties it.
    EXPECT_EQ(Note(), "");
}

// A headless run plays game seconds far faster than the wall's: looking by game time caught
// files half written. Without wall time passing, a thousand frames look once.
TEST_F(LevelWatchScenarioTest, TheWatchLooksByTheWallClockNotByGameTime) {
    TempDir::WriteText(level, Renamed("edited"));
    FrameAfter(LevelFileWatch::kInterval);  // sees the change, which has yet to settle
    for (int frame = 0; frame < 1000; ++frame) session->Step(1.0f / 60.0f);
    EXPECT_EQ(OnBoard(), "two-pins");
    FrameAfter(LevelFileWatch::kInterval);  // the same file again: loaded
    FrameAfter(0.0);
    EXPECT_EQ(OnBoard(), "edited");
}

// A save caught half way is left alone until two looks find the file the same.
TEST_F(LevelWatchScenarioTest, AHalfWrittenSaveIsLoadedOnlyOnceItIsDone) {
    const std::string whole = Renamed("whole");
    test::CaptureStderr terminal;
    TempDir::WriteText(level, whole.substr(0, whole.size() / 2));
    FrameAfter(LevelFileWatch::kInterval);
    TempDir::WriteText(level, whole);
    FrameAfter(LevelFileWatch::kInterval);
    EXPECT_EQ(OnBoard(), "two-pins");
    FrameAfter(LevelFileWatch::kInterval);
    FrameAfter(0.0);
    EXPECT_EQ(OnBoard(), "whole");
    EXPECT_EQ(Note(), "");
    EXPECT_EQ(terminal.Text(), "tavimo: reloaded " + level.string() + "\n") << "no error for the half-written file";
}

// A change restarts the level from its start, even from an end panel.
TEST_F(LevelWatchScenarioTest, AGoodEditRestartsTheLevelWhateverTheGameShows) {
    ASSERT_NE(session->GetReloader(), nullptr);
    // Enters the failed state directly, so the test need not play the level to a loss.
    session->GetManagers().gameState->GotoLevelFailed();
    Play(0.5);
    TempDir::WriteText(level, Renamed("after-a-loss"));
    // Capturing begins before the reload and lasts through the steps after it, so a second start
    // by the watch would add to the line count checked at the end.
    test::CaptureStderr terminal;
    // The reload is asked for before another frame is stepped, so it takes up the edit ahead of
    // the watch, which must then leave the unchanged file alone.
    EXPECT_TRUE(session->GetReloader()->Reload());
    Play(1.0);
    EXPECT_EQ(OnBoard(), "after-a-loss");
    EXPECT_EQ(session->GetManagers().gameState->CurGameState, GameState::InGame);
    // The file has not changed since: the level is not started a second time.
    EXPECT_EQ(terminal.LineCount(), 1) << terminal.Text();
}

}  // namespace
}  // namespace tavimo
