// A script that taps a pin the board no longer has: the run stops with the reason and still
// writes its end line.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

TEST(ScriptErrorScenarioTest, ATapOnAPinThatLeftTheBoardEndsTheRunWithItsEndLine) {
    test::TempDir temp;
    const std::string script = temp.Sub("script.json");
    // The fixture's pins leave the board once pulled, so the second tap finds none.
    test::TempDir::WriteText(script, "[{\"tap_pin\": \"LeftPin\", \"t\": 1.5},\n {\"tap_pin\": \"LeftPin\", \"after\": 4.0}]");
    const test::GameRun run = test::RunGame({"--level-file", std::string(TAVIMO_LEVEL_FIXTURES) + "/solver/two-pins.json",
                                             "--start-level", "0", "--script", script, "--data-dir", temp.Sub("data"),
                                             "--max-seconds", "20"},
                                            temp.Path() / "events.jsonl");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(script + ":2: the level on the board has no pin named 'LeftPin'"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("bad_alloc"), std::string::npos) << run.err;
    ASSERT_EQ(run.Of("end").size(), 1u);
}

// A script whose actions did not all run did not do what it says: the run ends non-zero and
// names the action that was left.
TEST(ScriptErrorScenarioTest, AnActionNeverDoneByTheEndOfTheRunFailsItNamingTheAction) {
    const std::pair<const char*, const char*> cases[] = {
        {"[{\"tap\": [1, 1]},\n {\"wait_for\": \"game_state:Nope\"}]", ":2: {\"wait_for\":\"game_state:Nope\"} was never done"},
        {"[\n {\"tap_pin\": \"Pin\", \"t\": 1e308}]", ":2: {\"tap_pin\":\"Pin\"} was never done"},
    };
    for (const auto& [text, left] : cases) {
        test::TempDir temp;
        const std::string script = temp.Sub("script.json");
        test::TempDir::WriteText(script, text);
        const test::GameRun run = test::RunGame({"--script", script, "--data-dir", temp.Sub("data"), "--max-seconds", "2"},
                                                temp.Path() / "events.jsonl");
        EXPECT_EQ(run.exitCode, 1) << text;
        EXPECT_NE(run.err.find(script + left + " (the run stopped at --max-seconds 2)"), std::string::npos) << run.err;
        ASSERT_FALSE(run.events.empty());
        EXPECT_EQ(run.events.back()["ev"], "end");
    }
}

}  // namespace
}  // namespace tavimo
