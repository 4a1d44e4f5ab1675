/*
 * Runs the game on a small nine-ball level with a JSON script of taps and checks the event log it
 * leaves. A test calls Play, which writes the script, starts the run and hands back the exit code,
 * the error text and the parsed log lines; Find then picks out the line to check. The exit code is
 * asserted first, because a script with an action left undone ends the run non-zero. Runs within
 * one test share a data directory and an events path, so stored progress carries over and a later
 * run replaces the earlier log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/run/ScriptPlayer.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::RunGame;

// Nine balls in one group resting on a single pin: one pull drops more balls than the
// seven slots of the tray can take.
const std::string kOverflowLevel = TAVIMO_LEVEL_FIXTURES "/scenario/overflow.json";

// Pull the pin half a second into the level, then play on until `pattern` is logged.
std::string PullAndWaitFor(const std::string& pattern) {
    // The pattern is pasted in unescaped, so it must hold no quote or backslash. The run ends soon
    // after the wait is met, not at the time limit.
    return R"([{"wait_for": "level_start"}, {"tap_pin": "Pin", "after": 0.5}, {"wait_for": ")" + pattern + R"("}])";
}

// Pull the pin, lose, and press retry on the failed panel.
const char* const kLoseAndRetry = R"([
  {"wait_for": "level_start"},
  {"tap_pin": "Pin", "after": 0.5},
  {"wait_for": "game_state:LevelFailed"},
  {"button": "LCRetry", "after": 0.5}
])";

class PlayScenarioTest : public ::testing::Test {
protected:
    // Stays first: members are initialised in the order they are declared, and the two paths below
    // are built from this directory.
    test::TempDir temp;
    fs::path data = temp.Path() / "data";
    fs::path events = temp.Path() / "events.jsonl";

    // Plays the overflow level as regular level index 0, driven by `script` when one is given.
    test::GameRun Play(const std::string& script, double maxSeconds = 15.0) {
        std::vector<std::string> args = {"--data-dir",    data.string(), "--level-file",         kOverflowLevel,
                                         "--start-level", "0",           "--max-seconds", std::to_string(maxSeconds)};
        if (!script.empty()) {
            const fs::path file = temp.Path() / "script.json";
            test::TempDir::WriteText(file, script);
            args.insert(args.end(), {"--script", file.string()});
        }
        return RunGame(args, events);
    }

    // The first event of `kind` whose `key` is `value`, or null.
    static json Find(const test::GameRun& run, const std::string& kind, const std::string& key, const json& value) {
        // A line without the key reads as null here, so searching for a null value would match the
        // first line that lacks the key.
        for (const auto& e : run.Of(kind))
            if (e.value(key, json()) == value) return e;
        return json();
    }
};

TEST_F(PlayScenarioTest, AGroupTooBigForTheTrayLosesTheLevel) {
    const test::GameRun run = Play(PullAndWaitFor("game_state:LevelFailed"));
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const json lost = Find(run, "in_game_state", "state", "LevelFailed");
    const json failed = Find(run, "game_state", "state", "LevelFailed");
    ASSERT_FALSE(lost.is_null());
    ASSERT_FALSE(failed.is_null());
    // The in-game state reports the loss first and the game state follows a tenth of a second
    // later. The haptic and the analytics call below belong to that second moment, so their frames
    // are compared with `failed`.
    EXPECT_NEAR(failed["t"].get<double>() - lost["t"].get<double>(), 0.1, 1e-3);

    const json haptic = Find(run, "haptic", "preset", "Failure");
    ASSERT_FALSE(haptic.is_null());
    EXPECT_EQ(haptic["frame"], failed["frame"]);
    const json finished = Find(run, "analytics", "call", "game_finished");
    ASSERT_FALSE(finished.is_null());
    EXPECT_EQ(finished["completed"], false);
    // Analytics counts levels from one: index 0 is reported as Level_0001, and index 2 further
    // down as Level_0003.
    EXPECT_EQ(finished["level"], "Level_0001");
    EXPECT_EQ(finished["frame"], failed["frame"]);
    const json custom = Find(run, "analytics", "call", "custom");
    ASSERT_FALSE(custom.is_null());
    EXPECT_EQ(custom["name"], "Debug_Loses:1:1:0");

    // The group was refused whole: no ball ever reached a slot.
    for (const auto& tray : run.Of("tray"))
        for (const auto& slot : tray["slots"]) EXPECT_TRUE(slot.is_null()) << tray.dump();
    EXPECT_EQ(run.events.back()["balls_left"], 9);
}

TEST_F(PlayScenarioTest, RetryFromTheFailedPanelReplaysTheLevelWithTwoMoreMoves) {
    const test::GameRun run = Play(kLoseAndRetry);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // Folding each start into one string lets a single comparison check how many starts there
    // were, their order and their values. Moves go from 24 to 26 while the index stays 0.
    std::vector<std::string> starts;
    for (const auto& e : run.Of("level_start"))
        starts.push_back(e["idx"].dump() + " retry " + e["retry"].dump() + " moves " + e["moves"].dump());
    EXPECT_EQ(starts, (std::vector<std::string>{"0 retry 0 moves 24", "0 retry 1 moves 26"}));

    std::vector<std::string> started;
    for (const auto& e : run.Of("analytics"))
        if (e["call"] == "game_started") started.push_back(e["level"]);
    EXPECT_EQ(started, (std::vector<std::string>{"Level_0001", "Level_0001"}));

    EXPECT_EQ(run.Of("game_state").back()["state"], "InGame");
    EXPECT_EQ(run.events.back()["game_state"], "InGame");
    EXPECT_EQ(run.events.back()["balls_left"], 9) << "the level is dealt afresh";
}

TEST_F(PlayScenarioTest, ProgressAndTheLaunchCountSurviveARelaunch) {
    const test::GameRun first = Play(R"([
      {"wait_for": "level_start"},
      {"button": "Settings", "after": 0.1},
      {"type": ["DevInputField", "3"], "after": 0.1},
      {"button": "GotoDebugLevel", "after": 0.1}
    ])");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // One start is the level the run opened with, the other the jump. The field counts from one,
    // so typing 3 gives index 2.
    ASSERT_EQ(first.Of("level_start").size(), 2u);
    EXPECT_EQ(first.Of("level_start").back()["idx"], 2);

    // No --start-level this time: the stored progress decides.
    const test::GameRun second =
        RunGame({"--data-dir", data.string(), "--level-file", kOverflowLevel, "--max-seconds", "1"}, events);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const json launches = Find(second, "prefs", "key", "pp_launch_count");
    ASSERT_FALSE(launches.is_null());
    EXPECT_EQ(launches["value"], 2);
    ASSERT_EQ(second.Of("level_start").size(), 1u);
    EXPECT_EQ(second.Of("level_start").front()["idx"], 2);
    EXPECT_EQ(Find(second, "analytics", "call", "game_started")["level"], "Level_0003");
}

TEST_F(PlayScenarioTest, APinTapUnderTheSettingsPopUpDoesNothingUntilItCloses) {
    const test::GameRun run = Play(R"([
      {"wait_for": "level_start"},
      {"button": "Settings", "after": 0.2},
      {"tap_pin": "Pin", "after": 0.2},
      {"button": "CloseSettings", "after": 0.3},
      {"tap_pin": "Pin", "after": 0.2}
    ])");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // After the level start's own push-in, the only pin line is the pull after closing.
    const double levelStart = run.Of("level_start").front()["t"];
    std::vector<json> moves;
    for (const auto& e : run.Of("pin"))
        if (e["t"].get<double>() > levelStart + 0.1) moves.push_back(e);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0]["state"], "PulledOut");
    // Each `after` counts from the step before: the pop-up opens at 0.2, the blocked tap falls at
    // 0.4, closing at 0.7 and the second tap at 0.9. A blocked tap still counts as done, so the
    // script moves on.
    EXPECT_NEAR(moves[0]["t"].get<double>(), levelStart + 0.9, 1e-3);
}

TEST_F(PlayScenarioTest, TwoRunsWithTheSameTapsLogTheSameBytes) {
    const std::string script = R"([
      {"wait_for": "level_start"},
      {"tap": [540, 300], "after": 0.2},
      {"tap_pin": "Pin", "after": 0.3},
      {"wait_for": "game_state:LevelFailed"},
      {"button": "LCRetry", "after": 0.5},
      {"tap_pin": "Pin", "after": 0.4},
      {"wait_for": "in_game_state:LevelFailed"}
    ])";
    const test::GameRun run = Play(script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.Of("level_start").size(), 2u);
    const std::string first = test::ReadFile(events);
    // Stored progress and the launch count would otherwise make the second log differ. The first
    // log is already in memory, as the next run writes to the same path.
    fs::remove_all(data);
    Play(script);
    EXPECT_EQ(test::ReadFile(events), first);
}

TEST_F(PlayScenarioTest, AScriptCanWaitForAPinByItsName) {
    const test::GameRun run = Play(PullAndWaitFor("pin:Pin"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The wait is met by the pull the tap itself caused, well before the time limit.
    ASSERT_GE(run.events.size(), 2u);
    // The final line closes the run, so the one before it is what met the wait. The size check
    // above keeps the unsigned subtraction from wrapping.
    const json& last = run.events[run.events.size() - 2];
    EXPECT_EQ(last["ev"], "pin");
    EXPECT_EQ(last["state"], "PulledOut");
    EXPECT_LT(run.events.back()["t"].get<double>(), 5.0);
}

// Only the first colon splits a pattern, so Debug_Loses:1:1:0 can be a value. The part before it
// must equal the whole event name: a pattern for in_game_state does not match a game_state line.
// Numbers are compared as text, and only in fields that name the event, so level_start:1 fails on
// index 0 even though `retry` is 1.
TEST(ScriptPatternTest, AValueMatchesAnyOfTheFieldsThatNameTheEvent) {
    const json pin = {{"ev", "pin"}, {"name", "Pin"}, {"state", "PulledOut"}};
    const json custom = {{"ev", "analytics"}, {"call", "custom"}, {"name", "Debug_Loses:1:1:0"}};
    const json start = {{"ev", "level_start"}, {"idx", 0}, {"template", "t"}, {"retry", 1}};
    const json state = {{"ev", "game_state"}, {"state", "LevelFailed"}};
    const struct {
        const char* pattern;
        const json& line;
        bool matches;
    } cases[] = {
        {"pin", pin, true},
        {"pin:Pin", pin, true},
        {"pin:PulledOut", pin, true},
        {"pin:Other", pin, false},
        {"analytics:custom", custom, true},
        {"analytics:Debug_Loses:1:1:0", custom, true},
        {"analytics:game_finished", custom, false},
        {"level_start:0", start, true},
        {"level_start:1", start, false},
        {"game_state:LevelFailed", state, true},
        {"in_game_state:LevelFailed", state, false},
    };
    for (const auto& c : cases) EXPECT_EQ(ScriptPlayer::Matches(c.pattern, c.line), c.matches) << c.pattern;
}

}  // namespace
}  // namespace tavimo
