// tavimo-levels as a level designer runs it.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/game/levelfiles/LevelFilePaths.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

struct ToolRun {
    int exitCode = -1;
    std::string out;
};

std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

class LevelsToolTest : public ::testing::Test {
protected:
    ToolRun Run(const std::vector<std::string>& args) const {
        const fs::path outFile = dir.Path() / "tool.out";
        std::string command = Quote(TAVIMO_LEVELS_BINARY);
        for (const std::string& arg : args) command += " " + Quote(arg);
        command += " >" + Quote(outFile.string()) + " 2>&1 </dev/null";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempDir::ReadText(outFile)};
    }
    std::string Copy(const std::string& fixture, const std::string& as) const {
        const fs::path to = dir.Path() / as;
        fs::copy_file(test::LevelFilePath(fixture), to);
        return to.string();
    }
    // The file's text up to its "baked" section: what the designer wrote.
    static std::string Authored(const std::string& text) { return text.substr(0, text.find("\"baked\"")); }

    TempDir dir;
};

TEST_F(LevelsToolTest, ValidatePrintsOkOrEveryFaultWithItsPath) {
    const std::string good = Copy("valid/minimal.json", "good.json");
    const std::string bad = Copy("broken/ball-in-no-group.json", "bad.json");
    const ToolRun ok = Run({"validate", good});
    EXPECT_EQ(ok.exitCode, 0);
    EXPECT_EQ(ok.out, good + ": ok\n");
    const ToolRun both = Run({"validate", good, bad});
    EXPECT_EQ(both.exitCode, 1);
    EXPECT_EQ(both.out, good + ": ok\n" + bad + ":/balls/2: ball 'B3' is listed by no group\n");
}

TEST_F(LevelsToolTest, BakeThenCheckPassesAndAnEditedPointMakesItStale) {
    const std::string file = Copy("broken/not-baked.json", "level.json");
    EXPECT_EQ(Run({"bake", "--check", file}).exitCode, 1);
    const ToolRun bake = Run({"bake", file});
    EXPECT_EQ(bake.exitCode, 0) << bake.out;
    EXPECT_EQ(bake.out, file + ": baked 1 track(s)\n");
    EXPECT_EQ(Run({"bake", "--check", file}).out, file + ": ok\n");
    EXPECT_EQ(Run({"validate", file}).exitCode, 0);

    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(TempDir::ReadText(file));
    doc["tracks"][0]["path"]["points"][1][1] = 0.25;
    TempDir::WriteText(file, doc.dump(2));
    const ToolRun stale = Run({"bake", "--check", file});
    EXPECT_EQ(stale.exitCode, 1);
    EXPECT_EQ(stale.out, file + ": stale: track 'Floor' changed since its bake\n");
    EXPECT_NE(Run({"validate", file}).out.find(":/baked/Floor/inputHash: the bake is stale"), std::string::npos);
}

TEST_F(LevelsToolTest, BakeKeepsTheAuthoredPartByteForByte) {
    const std::string file = Copy("valid/full.json", "level.json");
    const std::string before = TempDir::ReadText(file);
    // A stale bake is rewritten; what the designer wrote stays as it was.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(before);
    doc["baked"]["Cup"]["mesh"]["vertices"][0][0] = 42.0;
    const std::string edited = Authored(before) + "\"baked\": " + doc["baked"].dump() + "\n}\n";
    TempDir::WriteText(file, edited);
    EXPECT_EQ(Run({"bake", "--check", file}).exitCode, 1);
    EXPECT_EQ(Run({"bake", file}).exitCode, 0);
    const std::string after = TempDir::ReadText(file);
    EXPECT_EQ(Authored(after), Authored(before));
    EXPECT_EQ(after, before);  // and the fixture itself is in the tool's layout
    const ToolRun again = Run({"bake", file});
    EXPECT_EQ(again.out, file + ": up to date\n");
    EXPECT_EQ(TempDir::ReadText(file), before);
}

TEST_F(LevelsToolTest, CheckNamesEachStaleFile) {
    const std::string fresh = Copy("valid/minimal.json", "fresh.json");
    const std::string stale = Copy("broken/stale-bake.json", "stale.json");
    const std::string unbaked = Copy("broken/not-baked.json", "unbaked.json");
    const ToolRun run = Run({"bake", "--check", fresh, stale, unbaked});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, fresh + ": ok\n" + stale + ": stale: track 'Floor' changed since its bake\n" + unbaked +
                           ": stale: track 'Floor' is not baked\n");
}

TEST_F(LevelsToolTest, BakeRefusesAFileWhoseAuthoredPartIsBroken) {
    const std::string file = Copy("broken/unknown-key.json", "level.json");
    const std::string before = TempDir::ReadText(file);
    const ToolRun run = Run({"bake", file});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find(file + ":/pins/0/hitn: unknown key 'hitn'"), std::string::npos);
    EXPECT_EQ(TempDir::ReadText(file), before);
}

TEST_F(LevelsToolTest, BakeRebuildsADamagedBake) {
    const std::string file = Copy("broken/bake-bad-index.json", "level.json");
    EXPECT_EQ(Run({"validate", file}).exitCode, 1);
    EXPECT_EQ(Run({"bake", file}).exitCode, 0);
    EXPECT_EQ(Run({"validate", file}).exitCode, 0);
}

TEST_F(LevelsToolTest, AMissingFileIsAnError) {
    const ToolRun run = Run({"validate", (dir.Path() / "none.json").string()});
    EXPECT_NE(run.exitCode, 0);
}

// Solving plays the real game; the fixture has two pins, so the search stays small.
TEST_F(LevelsToolTest, SolveStoresAWinningScriptThatReplayAccepts) {
    const std::string file = Copy("solver/two-pins.json", "two-pins.json");
    const ToolRun solve = Run({"solve", "--jobs", "2", file});
    EXPECT_EQ(solve.exitCode, 0) << solve.out;
    EXPECT_EQ(solve.out.rfind(file + ": ", 0), 0u) << solve.out;
    EXPECT_NE(solve.out.find(" order(s) tried, "), std::string::npos) << solve.out;
    EXPECT_NE(solve.out.find(" lose, shortest win "), std::string::npos) << solve.out;
    const fs::path solution = dir.Path() / "two-pins.solution.json";
    EXPECT_NE(solve.out.find(file + ": stored " + solution.string()), std::string::npos) << solve.out;
    const nlohmann::json script = nlohmann::json::parse(TempDir::ReadText(solution));
    ASSERT_EQ(script.size(), 3u);
    EXPECT_EQ(script[2]["wait_for"], "in_game_state:LevelComplete");
    const ToolRun replay = Run({"replay", file});
    EXPECT_EQ(replay.exitCode, 0) << replay.out;
    EXPECT_EQ(replay.out.rfind(file + ": ok, won at frame ", 0), 0u) << replay.out;
}

TEST_F(LevelsToolTest, SolveSaysSoWhenItStopsWithoutAnAnswer) {
    const std::string file = Copy("solver/two-pins.json", "two-pins.json");
    const ToolRun solve = Run({"solve", "--max-orders", "1", file});
    EXPECT_EQ(solve.exitCode, 1);
    EXPECT_NE(solve.out.find(file + ": no winning order found before the limits"), std::string::npos) << solve.out;
    EXPECT_FALSE(fs::exists(dir.Path() / "two-pins.solution.json"));
}

TEST_F(LevelsToolTest, ReplayNamesTheLevelAndFrameOfASolutionThatNoLongerWins) {
    const std::string file = Copy("solver/two-pins.json", "two-pins.json");
    TempDir::WriteText(dir.Path() / "two-pins.solution.json",
                       "[{\"tap_pin\": \"RightPin\", \"t\": 1.5}, {\"wait_for\": \"in_game_state:LevelComplete\"}]");
    const ToolRun replay = Run({"replay", file});
    EXPECT_EQ(replay.exitCode, 1);
    EXPECT_EQ(replay.out.rfind(file + ": level two-pins: the solution no longer wins: not cleared by frame ", 0), 0u)
        << replay.out;
    fs::remove(dir.Path() / "two-pins.solution.json");
    const ToolRun missing = Run({"replay", file});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.out.find("level two-pins has no stored solution"), std::string::npos) << missing.out;
}

}  // namespace
}  // namespace tavimo
