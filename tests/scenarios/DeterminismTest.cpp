#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

// Two groups on two pins over a funnel, played by a fixed script of pin taps and taps on
// the empty board. Debug, sanitizer and release builds must all end on the same board.
const std::string kLevel = TAVIMO_LEVEL_FIXTURES "/determinism/two-pins.json";
const std::string kScript = TAVIMO_LEVEL_FIXTURES "/determinism/two-pins.script.json";

// The board this play ends on. It changes only on purpose: when a change to the game's
// behaviour moves it, the new reference goes in the same commit as that change, with the
// reason in the commit message. A move nobody meant is a determinism fault to chase.
constexpr const char* kBoardHash = "f48d892b0910e975";
constexpr int kBallsLeft = 3;

TEST(DeterminismTest, AFixedScriptOnAFixedLevelEndsOnTheReferenceBoard) {
    const test::TempDir temp;
    const test::GameRun run = test::RunGame({"--data-dir", temp.Sub("data"), "--level-file", kLevel, "--start-level",
                                             "0", "--max-seconds", "10", "--script", kScript},
                                            temp.Path() / "events.jsonl");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_FALSE(run.events.empty());
    const auto& end = run.events.back();
    ASSERT_EQ(end["ev"], "end");
    EXPECT_EQ(end["board_hash"], kBoardHash);
    EXPECT_EQ(end["balls_left"], kBallsLeft);
}

}  // namespace
}  // namespace tavimo
