// tavimo --headless --autoplay, as ./run play starts it on a machine without a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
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
