// tavimo --headless --autoplay, as ./run play starts it on a machine without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelLibrary.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;

// The shipped levels in the order the game plays them, up to the first one still without
// a stored solution: autoplay stops there.
std::vector<std::string> SolvedLevelsInPlayOrder() {
    const fs::path folder = fs::path(TAVIMO_CONTENT_DIR) / "levels";
    std::vector<fs::path> order;
    for (bool tutorials : {true, false})
        for (const fs::path& file : LevelLibrary::ListFiles(folder))
            if (LevelLibrary::IsTutorial(file) == tutorials) order.push_back(file);
    std::vector<std::string> names;
    for (const fs::path& file : order) {
        if (!fs::exists(folder / (file.stem().string() + LevelLibrary::kSolutionSuffix))) break;
        names.push_back(file.stem().string());
    }
    return names;
}

TEST(AutoPlayScenarioTest, PlaysEveryLevelFromItsStoredSolutionAndWinsEach) {
    test::TempDir temp;
    const test::GameRun run = test::RunGame(
        {"--autoplay", "--data-dir", temp.Sub("data"), "--max-seconds", "1200"}, temp.Path() / "events.jsonl");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> levels = SolvedLevelsInPlayOrder();
    ASSERT_GE(levels.size(), 4u) << "the tutorials and a regular level ship with solutions";
    size_t at = 0;
    for (const std::string& level : levels) {
        at = run.out.find("level " + level + " started\n", at);
        ASSERT_NE(at, std::string::npos) << level << " did not start:\n" << run.out;
        const size_t won = run.out.find("level " + level + " won after ", at);
        EXPECT_EQ(won, run.out.find('\n', at) + 1) << level << " was not won next:\n" << run.out;
    }
    EXPECT_EQ(run.out.find(" lost after "), std::string::npos) << run.out;
}

// Autoplay plays the level on the board, wherever the run starts: a start level, or the
// progress a data folder already holds.
TEST(AutoPlayScenarioTest, PlaysTheLevelOnTheBoardFromAnyStart) {
    test::TempDir temp;
    fs::create_directories(temp.Path() / "stored");
    test::TempDir::WriteText(temp.Path() / "stored" / "prefs.json", "{\"pp_levels_cleared\": 10}");
    const std::vector<std::string> levels = SolvedLevelsInPlayOrder();
    const std::pair<std::vector<std::string>, std::string> starts[] = {
        {{"--start-level", "9", "--data-dir", temp.Sub("fresh")}, levels[12]},
        {{"--start-level", "-2", "--data-dir", temp.Sub("tutorial")}, levels[1]},
        {{"--data-dir", (temp.Path() / "stored").string()}, levels[13]},
    };
    for (const auto& [args, first] : starts) {
        SCOPED_TRACE(first);
        std::vector<std::string> all = args;
        all.insert(all.begin(), {"--autoplay", "--max-seconds", "1200"});
        const test::GameRun run = test::RunGame(all, temp.Path() / "events.jsonl");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out.rfind("level " + first + " started\nlevel " + first + " won after ", 0), 0u) << run.out;
        EXPECT_NE(run.out.find("level " + levels.back() + " won after "), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

// With standard output and errors on one terminal, an error of the level in play comes after
// that level's start line, on a line of its own, naming the solution file and its line.
TEST(AutoPlayScenarioTest, AnErrorInPlayStandsOnItsOwnLine) {
    test::TempDir temp;
    const fs::path levels = temp.Path() / "content" / "levels";
    fs::create_directories(levels);
    const fs::path shipped = fs::path(TAVIMO_CONTENT_DIR) / "levels";
    for (const char* name : {"tutorial-1-pull.json", "level-001-cup-over-funnel.json"}) fs::copy(shipped / name, levels / name);
    const fs::path solution = levels / "tutorial-1-pull.solution.json";
    test::TempDir::WriteText(solution, "[\n  {\"tap_pin\": \"Nope\", \"t\": 1.0}\n]\n");
    const fs::path out = temp.Path() / "terminal.txt";
    const std::string command = std::string(TAVIMO_BINARY) + " --headless --autoplay --data-dir " + temp.Sub("data") +
                                " --content-dir " + (temp.Path() / "content").string() + " >" + out.string() + " 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_EQ(test::ReadFile(out), "level tutorial-1-pull started\ntavimo: " + solution.string() +
                                       ":2: the level on the board has no pin named 'Nope'\n");
}

TEST(AutoPlayScenarioTest, RefusesAScriptBesideIt) {
    test::TempDir temp;
    const std::string script = temp.Sub("script.json");
    test::TempDir::WriteText(script, "[]");
    const test::GameRun run = test::RunGame({"--autoplay", "--script", script}, temp.Path() / "events.jsonl");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("excludes"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace tavimo
