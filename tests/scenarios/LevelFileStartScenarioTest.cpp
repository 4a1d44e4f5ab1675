/*
 * Checks where a run given a single level file starts and which deal it plays. Each case runs the
 * game briefly and compares the first logged event with the level that then started, so the
 * announcement and the board cannot drift apart. A separate test plays twice on one data folder to
 * show that stored progress decides the start when no option does.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;

const std::string kLevels = std::string(TAVIMO_CONTENT_DIR) + "/levels/";

struct Start {
    // Becomes part of the test's name, where GoogleTest accepts no spaces or punctuation.
    const char* what;
    std::string file;
    std::vector<std::string> extra;  // after the level file
    int idx;                         // where the run starts, in the line and on the board
    std::string from;
    std::string deal;
};

class LevelFileStartScenarioTest : public ::testing::TestWithParam<Start> {};

// A designer must see the board players get: a lone level file starts where a fresh run
// meets it, and the log's first line says where and which deal that is.
TEST_P(LevelFileStartScenarioTest, TheFirstLineSaysWhereTheFileStartsAndWhichDealItPlays) {
    const Start& c = GetParam();
    // A new data folder for each case means no stored progress, which would otherwise change both
    // the index and where it came from.
    const test::TempDir temp;
    std::vector<std::string> args = {"--data-dir", temp.Sub("data"), "--max-seconds", "0.5", "--level-file", kLevels + c.file};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const test::GameRun run = test::RunGame(args, temp.Path() / "events.jsonl");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_FALSE(run.events.empty());
    const nlohmann::json& first = run.events.front();
    EXPECT_EQ(first["ev"], "level_file");
    EXPECT_EQ(first["file"], kLevels + c.file);
    EXPECT_EQ(first["idx"], c.idx);
    EXPECT_EQ(first["from"], c.from);
    EXPECT_EQ(first["deal"], c.deal);
    // Exactly one start is allowed: a level begun elsewhere and then restarted at the right index
    // would fail here.
    ASSERT_EQ(run.Of("level_start").size(), 1u);
    EXPECT_EQ(run.Of("level_start").front()["idx"], c.idx);
}

// Tutorials count up to -1, so tutorial 1 of 3 has index -3 and tutorial 3 has -1. One regular
// level is played three ways: --start-level 5 moves its index and its deal, while --seed 90
// changes the deal and leaves the index at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFileStartScenarioTest,
    ::testing::Values(
        Start{"RegularOnItsFirstPass", "level-038-three-droppers.json", {}, 0, "fresh run", "first pass, its own seed"},
        Start{"ThirdTutorialAtItsPlace", "tutorial-3-dropper.json", {}, -1, "fresh run",
              "tutorial 3 of 3, seed -1 where its board is proven, else its first seed"},
        Start{"FirstTutorialAtItsPlace", "tutorial-1-pull.json", {}, -3, "fresh run",
              "tutorial 1 of 3, seed -3 where its board is proven, else its first seed"},
        Start{"AJumpToALaterPass", "level-038-three-droppers.json", {"--start-level", "5"}, 5, "--start-level",
              "later pass, seed 5 where its board is proven, else its first seed"},
        Start{"AChosenSeed", "level-038-three-droppers.json", {"--seed", "90"}, 0, "fresh run", "seed 90, chosen"}),
    [](const ::testing::TestParamInfo<Start>& info) { return std::string(info.param.what); });

TEST(LevelFileStoredProgressScenarioTest, StoredProgressKeepsItsPlaceAndSaysSo) {
    const test::TempDir temp;
    const std::string level = kLevels + "level-038-three-droppers.json";
    const std::vector<std::string> common = {"--data-dir", temp.Sub("data"), "--max-seconds", "0.5", "--level-file", level};
    std::vector<std::string> jump = common;
    // Only the first run asks for index 2. The second shares its data folder but not the option,
    // and would start at 0 if nothing had been stored.
    jump.insert(jump.end(), {"--start-level", "2"});
    ASSERT_EQ(test::RunGame(jump, temp.Path() / "jump.jsonl").exitCode, 0);
    const test::GameRun again = test::RunGame(common, temp.Path() / "again.jsonl");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const nlohmann::json& first = again.events.front();
    EXPECT_EQ(first["ev"], "level_file");
    EXPECT_EQ(first["idx"], 2);
    EXPECT_EQ(first["from"], "stored progress");
    ASSERT_EQ(again.Of("level_start").size(), 1u);
    EXPECT_EQ(again.Of("level_start").front()["idx"], 2);
}

}  // namespace
}  // namespace tavimo
