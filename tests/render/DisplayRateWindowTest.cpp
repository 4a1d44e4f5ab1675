// The real window (offscreen), drawing every display frame, on simulated displays of each
// common rate with jitter: it plays the game a headless run plays, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

// A belt level that lost its stored solution on fast screens while the game followed the
// display's frames; a small window keeps the drawing cheap.
TEST(DisplayRateWindowTest, TheDrawnWindowPlaysTheHeadlessGameAtEveryDisplayRate) {
    test::TempDir dir;
    const std::string level = std::string(TAVIMO_CONTENT_DIR) + "/levels/level-026-conveyor-across";
    const std::vector<std::string> common = {"--start-level", "0", "--level-file", level + ".json", "--script", level + ".solution.json",
                                             "--max-seconds", "40"};
    std::vector<std::string> args = common;
    args.insert(args.end(), {"--data-dir", dir.Sub("headless")});
    ASSERT_EQ(test::RunGame(args, dir.Path() / "headless.jsonl").exitCode, 0);
    const std::string headless = test::ReadFile(dir.Path() / "headless.jsonl");
    ASSERT_NE(headless.find("\"state\":\"LevelComplete\""), std::string::npos);
    for (const int hz : {30, 60, 90, 120, 144}) {
        const std::string name = std::to_string(hz) + "hz";
        args = common;
        args.insert(args.end(), {"--display-hz", std::to_string(hz), "--window", "108x192", "--data-dir", dir.Sub(name)});
        const test::GameRun run = test::RunGameInWindow(args, dir.Path() / (name + ".jsonl"), "offscreen");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(test::ReadFile(dir.Path() / (name + ".jsonl")), headless) << hz << " Hz";
    }
}

}  // namespace
}  // namespace tavimo
