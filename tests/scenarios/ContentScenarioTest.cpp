#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelLibrary.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;
using test::RunGame;

const fs::path kLevels = fs::path(TAVIMO_CONTENT_DIR) / "levels";

// Swaps the level's extension for the solution suffix and stays in the same folder. stem() drops
// only the last extension, so `x.y.json` gives `x.y` followed by the suffix.
fs::path SolutionOf(const fs::path& level) {
    return level.parent_path() / (level.stem().string() + LevelLibrary::kSolutionSuffix);
}

// The first event of a kind whose `key` is `value`, at or after `from`.
std::optional<std::size_t> Find(const test::GameRun& run, const std::string& ev, const std::string& key,
                                const std::string& value, std::size_t from = 0) {
    // The contains() test has to come before the lookup: on a const json object, operator[] with a
    // missing key is undefined behaviour. `ev` is read without such a test, so each event must
    // carry one.
    for (std::size_t i = from; i < run.events.size(); ++i)
        if (run.events[i]["ev"] == ev && run.events[i].contains(key) && run.events[i][key] == value) return i;
    return std::nullopt;
}

double TimeOf(const test::GameRun& run, std::size_t i) { return run.events[i]["t"].get<double>(); }

class ContentScenarioTest : public ::testing::Test {
protected:
    // Declared first because the two paths below are built from it, and members are initialised in
    // declaration order.
    test::TempDir temp;
    fs::path data = temp.Path() / "data";
    fs::path events = temp.Path() / "events.jsonl";
};

TEST_F(ContentScenarioTest, EveryShippedLevelHasAStoredSolutionThatWinsIt) {
    const std::vector<fs::path> levels = LevelLibrary::ListFiles(kLevels);
    ASSERT_FALSE(levels.empty());
    for (const fs::path& level : levels) {
        SCOPED_TRACE(level.filename().string());
        const fs::path solution = SolutionOf(level);
        ASSERT_TRUE(fs::exists(solution));
        fs::remove_all(data);
        // A regular level starts on its first pass by itself, so it ends on its own complete
        // panel. A tutorial's solution waits for the level after it, which the first tutorial's
        // quick path starts at once; the third tutorial, where players meet it, ends on a panel.
        std::vector<std::string> args = {"--data-dir", data.string(), "--level-file", level.string(),
                                         "--script", solution.string(), "--max-seconds", "60"};
        if (LevelLibrary::IsTutorial(level)) args.insert(args.end(), {"--start-level", "-3"});
        const test::GameRun run = RunGame(args, events);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(Find(run, "in_game_state", "state", "LevelComplete")) << "never cleared";
        EXPECT_FALSE(Find(run, "in_game_state", "state", "LevelFailed"));
        ASSERT_FALSE(run.Of("end").empty());
        EXPECT_LT(run.Of("end").front()["t"].get<double>(), 59.0) << "the script did not finish";
    }
}

TEST_F(ContentScenarioTest, ThePlayThroughWinsTheTutorialsAndTheFirstLevel) {
    const test::GameRun run =
        RunGame({"--data-dir", data.string(), "--script", (fs::path(TAVIMO_CONTENT_DIR) / "scripts/tutorials.json").string(),
                 "--max-seconds", "120"},
                events);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(Find(run, "in_game_state", "state", "LevelFailed"));

    // The first two tutorials take the quick path: the next one starts 0.3 s after the clear,
    // with no complete panel in between.
    std::size_t at = 0;
    for (const auto& [won, next] : {std::pair{"Tutorial_1", "Tutorial_2"}, std::pair{"Tutorial_2", "Tutorial_3"}}) {
        SCOPED_TRACE(won);
        const auto clear = Find(run, "in_game_state", "state", "LevelComplete", at);
        ASSERT_TRUE(clear);
        const auto finished = Find(run, "analytics", "call", "game_finished", *clear);
        ASSERT_TRUE(finished);
        EXPECT_EQ(run.events[*finished]["level"], won);
        ASSERT_LT(*finished + 1, run.events.size());
        // Nothing may be logged between the finish of one tutorial and the start of the next, so
        // the start is read at the very next index instead of being searched for.
        const auto& started = run.events[*finished + 1];
        EXPECT_EQ(started["call"], "game_started");
        EXPECT_EQ(started["level"], next);
        // With a clear at 12.40 s, for example, the finish may be logged from 12.38 + 0.30 to
        // 12.42 + 0.30, that is 12.68 to 12.72 s.
        EXPECT_NEAR(TimeOf(run, *finished) - TimeOf(run, *clear), 0.3, 0.02);
        const auto panel = Find(run, "game_state", "state", "LevelComplete", *clear);
        // A panel found here may belong to a later level, which is fine as long as it comes after
        // the next tutorial's start. Finding none is fine too.
        if (panel) {
            EXPECT_GT(*panel, *finished + 1);
        }
        // Moves past the clear just handled; otherwise the next pass, and the search for the third
        // tutorial's clear, would find the same event again.
        at = *finished + 1;
    }

    // The third shows its panel 1.1 s after the clear, without counting a regular level.
    const auto clear = Find(run, "in_game_state", "state", "LevelComplete", at);
    ASSERT_TRUE(clear);
    const auto panel = Find(run, "game_state", "state", "LevelComplete", *clear);
    ASSERT_TRUE(panel);
    EXPECT_NEAR(TimeOf(run, *panel) - TimeOf(run, *clear), 1.1, 0.02);
    const auto stored = Find(run, "prefs", "key", "pp_levels_cleared", *clear);
    ASSERT_TRUE(stored);
    // Compared without a tolerance: the store and the panel must carry exactly the same logged
    // time.
    EXPECT_EQ(TimeOf(run, *stored), TimeOf(run, *panel));
    // Tutorials have the level indices -3 to -1, so clearing the third brings the stored index to
    // 0, the first regular level, and no further.
    EXPECT_EQ(run.events[*stored]["value"], 0);

    // NextLevel leads to regular level 0, which the script wins too.
    const auto level0 = Find(run, "analytics", "level", "Level_0001", *panel);
    // This matches whatever analytics call first names the level; the check below then requires
    // that call to be the start.
    ASSERT_TRUE(level0);
    EXPECT_EQ(run.events[*level0]["call"], "game_started");
    const auto wonLevel0 = Find(run, "game_state", "state", "LevelComplete", *level0);
    ASSERT_TRUE(wonLevel0);
    const auto& end = run.events.back();
    EXPECT_EQ(end["ev"], "end");
    EXPECT_EQ(end["game_state"], "LevelComplete");
    EXPECT_EQ(end["level"], 0);
    EXPECT_EQ(end["balls_left"], 0);
}

}  // namespace
}  // namespace tavimo
