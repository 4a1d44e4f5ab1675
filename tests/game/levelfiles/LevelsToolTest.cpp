// tavimo-levels as a level designer runs it.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/game/levelfiles/LevelFilePaths.h"
#include "tests/game/levelfiles/LevelsToolRun.h"
#include "tools/levels/PngReader.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;
using test::LevelsToolRun;
using test::TempDir;
using test::ToolRun;

class LevelsToolTest : public ::testing::Test {
protected:
    ToolRun Run(const std::vector<std::string>& args) const { return LevelsToolRun::Run(args, dir.Path() / "tool.out"); }
    std::string Copy(const std::string& fixture, const std::string& as) const {
        const fs::path to = dir.Path() / as;
        fs::copy_file(test::LevelFilePath(fixture), to);
        return to.string();
    }
    static constexpr const char* kWinningScript =
        "[{\"tap_pin\": \"LeftPin\", \"t\": 1.5}, {\"tap_pin\": \"RightPin\", \"after\": 4.0},\n"
        " {\"wait_for\": \"in_game_state:LevelComplete\"}]\n";
    static std::string HintWarning(const std::string& file, int pin) {
        return file + ":/pins/" + std::to_string(pin) +
               "/hint: warning: the hint hand shows in tutorial levels only (files named tutorial-…), so the game never "
               "shows it in this regular level\n";
    }
    static std::string SlotsWarning(const std::string& file, const std::string& key) {
        return file + ":/settings/" + key +
               ": warning: the tray has 7 slots on every level while Constants.UseFixedSpotCt is set, so this value "
               "changes nothing\n";
    }
    // The file's text up to its "baked" section: what the designer wrote.
    static std::string Authored(const std::string& text) { return text.substr(0, text.find("\"baked\"")); }

    TempDir dir;
};

// The faulty file sets the exit code for the whole run, yet the good one is still reported. Lines
// follow the order of the arguments.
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

// The tray's slot counts are ignored on every level, the hint on every regular one: the
// file is valid all the same, and says so after the warnings.
TEST_F(LevelsToolTest, ValidateWarnsOfWhatTheGameIgnoresAndStillPasses) {
    const std::string regular = Copy("valid/full.json", "level-001-full.json");
    const std::string tutorial = Copy("valid/full.json", "tutorial-1-full.json");
    const ToolRun level = Run({"validate", regular});
    EXPECT_EQ(level.exitCode, 0) << level.out;
    EXPECT_EQ(level.out, SlotsWarning(regular, "slots") + SlotsWarning(regular, "firstTimeSlots") +
                             HintWarning(regular, 0) + HintWarning(regular, 2) + regular + ": ok\n");
    const ToolRun lesson = Run({"validate", tutorial});
    EXPECT_EQ(lesson.exitCode, 0) << lesson.out;
    EXPECT_EQ(lesson.out, SlotsWarning(tutorial, "slots") + SlotsWarning(tutorial, "firstTimeSlots") + tutorial + ": ok\n");
    EXPECT_EQ(Run({"validate", Copy("valid/minimal.json", "level-002-minimal.json")}).out,
              (dir.Path() / "level-002-minimal.json").string() + ": ok\n");
}

// Names are compared as the game compares them: in play order (tutorials first), the later
// of two levels is refused, naming the file that has the name. One file named twice is one level.
TEST_F(LevelsToolTest, ValidateRefusesTheLaterOfTwoLevelsWithOneName) {
    const std::string level = Copy("valid/minimal.json", "level-001-a.json");
    const std::string tutorial = Copy("valid/minimal.json", "tutorial-1-a.json");
    const ToolRun run = Run({"validate", level, tutorial});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, level + ":/name: the level name 'minimal' is already used by " + tutorial +
                           "; each level needs a name of its own\n" + tutorial + ": ok\n");
    const ToolRun twice = Run({"validate", level, level});
    EXPECT_EQ(twice.exitCode, 0) << twice.out;
}

// The loader refuses a file over 4 MB; a long track at a fine spacing bakes to more.
TEST_F(LevelsToolTest, BakeWritesNothingTheLoaderWouldRefuse) {
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(TempDir::ReadText(test::LevelFilePath("broken/not-baked.json")));
    const std::string huge = (dir.Path() / "huge.json").string();
    doc["tracks"][0]["path"] = {{"points", {{-20, 0}, {20, 0}, {20, -20}}}, {"spacing", 0.01}};
    TempDir::WriteText(huge, doc.dump(2));
    const std::string floating = (dir.Path() / "floating.json").string();
    TempDir::WriteText(floating, TempDir::ReadText(test::LevelFilePath("broken/pin-touches-no-track.json")));
    const struct {
        std::string file;
        std::string fault;
    } cases[] = {{huge, huge + ": the file is "}, {floating, floating + ":/pins/0/position: pin 'P1' touches no track"}};
    for (const auto& c : cases) {
        const std::string before = TempDir::ReadText(c.file);
        const ToolRun bake = Run({"bake", c.file});
        EXPECT_EQ(bake.exitCode, 1) << bake.out;
        EXPECT_EQ(bake.out.rfind(c.fault, 0), 0u) << bake.out;
        EXPECT_NE(bake.out.find(c.file + ": not baked: the baked file would not load, so nothing was written\n"),
                  std::string::npos)
            << bake.out;
        EXPECT_EQ(TempDir::ReadText(c.file), before);
    }
    EXPECT_NE(Run({"bake", huge}).out.find("more than the 4194304 this file may hold"), std::string::npos);
}

// Takes one file through its life: not baked, baked, checked, edited, stale. Each step relies on
// what the one before left on disk, so their order cannot be changed.
TEST_F(LevelsToolTest, BakeThenCheckPassesAndAnEditedPointMakesItStale) {
    const std::string file = Copy("broken/not-baked.json", "level.json");
    EXPECT_EQ(Run({"bake", "--check", file}).exitCode, 1);
    const ToolRun bake = Run({"bake", file});
    EXPECT_EQ(bake.exitCode, 0) << bake.out;
    EXPECT_EQ(bake.out, file + ": baked 1 track(s)\n");
    EXPECT_EQ(Run({"bake", "--check", file}).out, file + ": ok\n");
    EXPECT_EQ(Run({"validate", file}).exitCode, 0);

    // ordered_json keeps the keys in the order of the file, where plain nlohmann::json would sort
    // them.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(TempDir::ReadText(file));
    // The y of the second point. The edit goes around the tool, so the baked section keeps the
    // hash of the old track. The new value must differ from the fixture's, or nothing would be
    // stale.
    doc["tracks"][0]["path"]["points"][1][1] = 0.25;
    TempDir::WriteText(file, doc.dump(2));
    const ToolRun stale = Run({"bake", "--check", file});
    EXPECT_EQ(stale.exitCode, 1);
    EXPECT_EQ(stale.out, file + ": stale: track 'Floor' changed since its bake\n");
    EXPECT_NE(Run({"validate", file}).out.find(":/baked/Floor/inputHash: the bake is stale"), std::string::npos);
}

// Damages just the baked section, bakes again and expects the original file back. This needs a
// fixture that already has the tool's own layout and an up-to-date bake.
TEST_F(LevelsToolTest, BakeKeepsTheAuthoredPartByteForByte) {
    const std::string file = Copy("valid/full.json", "level.json");
    const std::string before = TempDir::ReadText(file);
    // A stale bake is rewritten; what the designer wrote stays as it was.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(before);
    // A vertex is a result of the bake and not an input to it, so the track still fits its stored
    // hash and the file must be found out of date all the same.
    doc["baked"]["Cup"]["mesh"]["vertices"][0][0] = 42.0;
    // Joins the untouched text to the changed section, because dumping the whole document would
    // reformat the authored part and spoil the comparison. It closes the object right after
    // "baked", so that key must be the last one in the fixture.
    const std::string edited = Authored(before) + "\"baked\": " + doc["baked"].dump() + "\n}\n";
    TempDir::WriteText(file, edited);
    EXPECT_EQ(Run({"bake", "--check", file}).exitCode, 1);
    EXPECT_EQ(Run({"bake", file}).exitCode, 0);
    const std::string after = TempDir::ReadText(file);
    // Compared before the whole file, so a failure tells whether the designer's text was changed
    // or just the layout of the bake.
    EXPECT_EQ(Authored(after), Authored(before));
    EXPECT_EQ(after, before);  // and the fixture itself is in the tool's layout
    // A second bake has nothing to do; it must say so and leave the file as it is.
    const ToolRun again = Run({"bake", file});
    EXPECT_EQ(again.out, file + ": up to date\n");
    EXPECT_EQ(TempDir::ReadText(file), before);
}

// A bake that no longer fits and one that was never made get different messages. The check goes on
// after the first stale file, so one run lists them all.
TEST_F(LevelsToolTest, CheckNamesEachStaleFile) {
    const std::string fresh = Copy("valid/minimal.json", "fresh.json");
    const std::string stale = Copy("broken/stale-bake.json", "stale.json");
    const std::string unbaked = Copy("broken/not-baked.json", "unbaked.json");
    const ToolRun run = Run({"bake", "--check", fresh, stale, unbaked});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, fresh + ": ok\n" + stale + ": stale: track 'Floor' changed since its bake\n" + unbaked +
                           ": stale: track 'Floor' is not baked\n");
}

// The fault is in a pin, not in a track, and still stops the bake. The refusal must also leave the
// file as it was, byte for byte.
TEST_F(LevelsToolTest, BakeRefusesAFileWhoseAuthoredPartIsBroken) {
    const std::string file = Copy("broken/unknown-key.json", "level.json");
    const std::string before = TempDir::ReadText(file);
    const ToolRun run = Run({"bake", file});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find(file + ":/pins/0/hitn: unknown key 'hitn'"), std::string::npos);
    EXPECT_EQ(TempDir::ReadText(file), before);
}

// A fault inside the baked section must not stop the bake, since that section is about to be
// replaced. If bake used the full validation, a file with a triangle index like 999 could not be
// repaired by the tool.
TEST_F(LevelsToolTest, BakeRebuildsADamagedBake) {
    const std::string file = Copy("broken/bake-bad-index.json", "level.json");
    EXPECT_EQ(Run({"validate", file}).exitCode, 1);
    EXPECT_EQ(Run({"bake", file}).exitCode, 0);
    EXPECT_EQ(Run({"validate", file}).exitCode, 0);
}

// Asks for any code but 0; neither the number nor the message is fixed here.
TEST_F(LevelsToolTest, AMissingFileIsAnError) {
    const ToolRun run = Run({"validate", (dir.Path() / "none.json").string()});
    EXPECT_NE(run.exitCode, 0);
}

// Solving plays the real game; the fixture has two pins, so the search stays small.
TEST_F(LevelsToolTest, SolveStoresAWinningScriptThatReplayAccepts) {
    // Two pins pulled once each can be played in two orders, left first or right first, which
    // gives the counts expected below.
    const std::string file = Copy("solver/two-pins.json", "two-pins.json");
    const ToolRun solve = Run({"solve", "--jobs", "2", file});
    EXPECT_EQ(solve.exitCode, 0) << solve.out;
    // Both orders of the two pins are played, and each of them ends.
    EXPECT_EQ(solve.out.rfind(file + ": 2 order(s) of 2 tap(s) tried, 2 win, 0 lose, 0 undecided; 100 % of the decided orders "
                                     "win; shortest win 2 tap(s), ",
                              0),
              0u)
        << solve.out;
    // The solution lies beside its level, with .json replaced by .solution.json. Replay is given
    // just the level and finds the script by this name.
    const fs::path solution = dir.Path() / "two-pins.solution.json";
    EXPECT_NE(solve.out.find(file + ": stored " + solution.string()), std::string::npos) << solve.out;
    const nlohmann::json script = nlohmann::json::parse(TempDir::ReadText(solution));
    // Two taps and the closing wait. The test stops on another size, since the next line reads the
    // third step.
    ASSERT_EQ(script.size(), 3u);
    EXPECT_EQ(script[2]["wait_for"], "in_game_state:LevelComplete");
    const ToolRun replay = Run({"replay", file});
    EXPECT_EQ(replay.exitCode, 0) << replay.out;
    EXPECT_EQ(replay.out.rfind(file + ": ok, won at frame ", 0), 0u) << replay.out;
}

// A dropper's pin is pulled once per batch: three batches, the first on its own, three pulls.
TEST_F(LevelsToolTest, SolvePullsADroppersPinOncePerBatch) {
    // A shipped level is copied first because solve stores its result beside the file, which would
    // otherwise write into the shipped folder.
    const fs::path file = dir.Path() / "dropper.json";
    fs::copy_file(fs::path(TAVIMO_SHIPPED_LEVELS) / "tutorial-3-dropper.json", file);
    const ToolRun solve = Run({"solve", "--jobs", "1", file.string()});
    EXPECT_EQ(solve.exitCode, 0) << solve.out;
    // Three pulls of one and the same pin cannot be arranged differently, so a single order is all
    // there is to try.
    EXPECT_NE(solve.out.find(": 1 order(s) of 3 tap(s) tried, 1 win,"), std::string::npos) << solve.out;
    // Three pulls and the closing wait make four steps.
    EXPECT_EQ(nlohmann::json::parse(TempDir::ReadText(dir.Path() / "dropper.solution.json")).size(), 4u);
}

// A limit of 0 seconds stops the search before its first order, so the result does not depend on
// the speed of the machine. The two orders are counted as not tried and not as lost, so the level
// is not called unwinnable, and no solution may be stored.
TEST_F(LevelsToolTest, SolveSaysSoWhenItStopsWithoutAnAnswer) {
    const std::string file = Copy("solver/two-pins.json", "two-pins.json");
    const ToolRun solve = Run({"solve", "--max-seconds", "0", file});
    EXPECT_EQ(solve.exitCode, 1);
    EXPECT_NE(solve.out.find(file + ": 0 order(s) of 2 tap(s) tried, 0 win, 0 lose, 0 undecided; 2 not tried (the time limit)"),
              std::string::npos)
        << solve.out;
    EXPECT_NE(solve.out.find(file + ": no winning order found among the orders explored"), std::string::npos)
        << solve.out;
    EXPECT_FALSE(fs::exists(dir.Path() / "two-pins.solution.json"));
}

// A stored solution is the designer's: a search replaces it only when asked, and then only
// with a shorter win (here one that waits longer between the same taps is longer).
TEST_F(LevelsToolTest, SolveReplacesAStoredSolutionOnlyWhenAskedAndOnlyWithAShorterWin) {
    const std::string file = Copy("solver/two-pins.json", "two-pins.json");
    const fs::path solution = dir.Path() / "two-pins.solution.json";
    const std::string slow =
        "[{\"tap_pin\": \"LeftPin\", \"t\": 1.5}, {\"tap_pin\": \"RightPin\", \"after\": 9.0},\n"
        " {\"wait_for\": \"in_game_state:LevelComplete\"}]\n";
    TempDir::WriteText(solution, slow);
    // The search wins here too, but without --update the stored file must stay as it is, and that
    // still counts as success.
    const ToolRun kept = Run({"solve", "--jobs", "2", file});
    EXPECT_EQ(kept.exitCode, 0) << kept.out;
    EXPECT_NE(kept.out.find("kept the stored " + solution.string() + " (--update"), std::string::npos) << kept.out;
    EXPECT_EQ(TempDir::ReadText(solution), slow);

    // Both wins take 2 taps, so the new one can be shorter only in time. A comparison by taps
    // alone would keep the slow script.
    const ToolRun replaced = Run({"solve", "--update", "--jobs", "2", file});
    EXPECT_NE(replaced.out.find("replaced " + solution.string() + " (it won in 2 tap(s))"), std::string::npos)
        << replaced.out;
    const std::string best = TempDir::ReadText(solution);
    EXPECT_NE(best, slow);
    // The search now meets its own result. An equal win must not replace it, or repeated updates
    // would rewrite the file for nothing.
    const ToolRun again = Run({"solve", "--update", "--jobs", "2", file});
    EXPECT_NE(again.out.find("kept the stored " + solution.string() + ", which wins in 2 tap(s)"), std::string::npos)
        << again.out;
    EXPECT_EQ(TempDir::ReadText(solution), best);
}

// A file that is no playable level is never searched: the real fault is named instead.
TEST_F(LevelsToolTest, SolveNamesTheFaultOfAFileThatIsNoLevel) {
    // Covers two stages of refusal: a text that is not JSON, and sound JSON with a number as a
    // pin's name. The second is made from a level that can be solved, so the name is its one
    // fault.
    const std::string syntax = Copy("broken/syntax-error.json", "syntax.json");
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(TempDir::ReadText(test::LevelFilePath("solver/two-pins.json")));
    doc["pins"][0]["name"] = 7;
    const std::string numbered = (dir.Path() / "numbered-pin.json").string();
    TempDir::WriteText(numbered, doc.dump(2));
    const struct {
        std::string file;
        std::string fault;
    } cases[] = {{syntax, syntax + ":"}, {numbered, numbered + ":/pins/0/name: "}};
    for (const auto& c : cases) {
        const ToolRun solve = Run({"solve", c.file});
        EXPECT_EQ(solve.exitCode, 1) << c.file;
        // The fault has to be the first thing printed, with its path when it has one, ahead of the
        // note that nothing was tried.
        EXPECT_EQ(solve.out.rfind(c.fault, 0), 0u) << solve.out;
        EXPECT_NE(solve.out.find(c.file + ": no order tried: the file is not a playable level"), std::string::npos)
            << solve.out;
        // No tally may appear, because "0 win" would read like a verdict on a level that was never
        // played.
        EXPECT_EQ(solve.out.find(" tap(s) tried"), std::string::npos) << solve.out;
    }
}

// `content/levels/*.json` also matches the stored solutions; each command takes them in stride.
TEST_F(LevelsToolTest, SolutionFilesAmongTheLevelsAreSkippedOrStandForTheirLevel) {
    const std::string file = Copy("solver/two-pins.json", "two-pins.json");
    const std::string solution = (dir.Path() / "two-pins.solution.json").string();
    TempDir::WriteText(solution, LevelsToolTest::kWinningScript);
    const ToolRun validate = Run({"validate", solution, file});
    EXPECT_EQ(validate.exitCode, 0) << validate.out;
    EXPECT_EQ(validate.out, solution + ": skipped, a stored solution\n" + HintWarning(file, 0) + HintWarning(file, 1) +
                                file + ": ok\n");
    const ToolRun replay = Run({"replay", solution});
    EXPECT_EQ(replay.exitCode, 0) << replay.out;
    EXPECT_EQ(replay.out.rfind(file + ": ok, won at frame ", 0), 0u) << replay.out;
}

// Some rules act per frame, so a solution is replayed at the rates screens run at.
TEST_F(LevelsToolTest, ReplayRunsAtTheFrameRateAsked) {
    // A win at frame 600 in the default run should come near frame 300 here. The tolerance of 0.03
    // on the ratio would then allow frames 282 to 318.
    const std::string file = Copy("solver/two-pins.json", "two-pins.json");
    TempDir::WriteText(dir.Path() / "two-pins.solution.json", LevelsToolTest::kWinningScript);
    const ToolRun at30 = Run({"replay", "--fps", "30", file});
    EXPECT_EQ(at30.exitCode, 0) << at30.out;
    const ToolRun at60 = Run({"replay", file});
    // Reads the number after "frame ", whose length is 6; stol stops at the first character that
    // is not a digit, so the rest of the line does no harm.
    const auto frame = [](const std::string& out) { return std::stol(out.substr(out.find("frame ") + 6)); };
    EXPECT_NE(at30.out.find(" at 30 fps"), std::string::npos) << at30.out;
    // The same game time in half the frames (give or take the frames of the start-up).
    EXPECT_NEAR(static_cast<double>(frame(at30.out)) / static_cast<double>(frame(at60.out)), 0.5, 0.03)
        << at30.out << at60.out;
}

// The table is written by playing, and checked without playing: a changed solution, a
// level without a row and a row without a level each make it stale; notes survive.
TEST_F(LevelsToolTest, DifficultyTableIsCurrentUntilALevelOrItsSolutionChanges) {
    const std::string file = Copy("solver/two-pins.json", "two-pins.json");
    TempDir::WriteText(dir.Path() / "two-pins.solution.json", LevelsToolTest::kWinningScript);
    const std::string table = (dir.Path() / "DIFFICULTY.md").string();
    const ToolRun write = Run({"difficulty", "--jobs", "2", "--table", table, file});
    EXPECT_EQ(write.exitCode, 0) << write.out;
    const std::string text = TempDir::ReadText(table);
    EXPECT_NE(text.find("| two-pins | 2 | 2 of 2 | 2 | 0 | 0 | 100 % | 2 of 2 | "), std::string::npos) << text;
    EXPECT_NE(text.find("| 2 | wins | wins | wins | wins | "), std::string::npos) << text;
    EXPECT_EQ(Run({"difficulty", "--check", "--table", table, file}).out, table + ": ok\n");

    TempDir::WriteText(table, text.substr(0, text.size() - 3) + "breather |\n");
    const std::string other = Copy("valid/minimal.json", "minimal.json");
    TempDir::WriteText(dir.Path() / "two-pins.solution.json", std::string(LevelsToolTest::kWinningScript) + " ");
    const ToolRun stale = Run({"difficulty", "--check", "--table", table, file, other});
    EXPECT_EQ(stale.exitCode, 1);
    EXPECT_EQ(stale.out, table + ": stale: level two-pins or its solution changed since its row was measured\n" +
                             table + ": stale: level minimal has no row\n");
    EXPECT_EQ(Run({"difficulty", "--jobs", "2", "--table", table, file}).exitCode, 0);
    EXPECT_NE(TempDir::ReadText(table).find(" | breather |\n"), std::string::npos);
    const ToolRun orphan = Run({"difficulty", "--check", "--table", table, other});
    EXPECT_NE(orphan.out.find("stale: the row of two-pins belongs to no level given"), std::string::npos) << orphan.out;
}

// The physics or the rules may change with every level file as it was: the check plays each
// stored solution and compares its event log with the one the row was measured from.
TEST_F(LevelsToolTest, DifficultyTableIsStaleWhenTheGamePlaysASolutionOtherwise) {
    const std::string file = Copy("solver/two-pins.json", "two-pins.json");
    TempDir::WriteText(dir.Path() / "two-pins.solution.json", LevelsToolTest::kWinningScript);
    const std::string table = (dir.Path() / "DIFFICULTY.md").string();
    ASSERT_EQ(Run({"difficulty", "--jobs", "2", "--table", table, file}).exitCode, 0);
    const std::string text = TempDir::ReadText(table);
    // The log cell is the one before the (empty) note.
    const size_t noteBar = text.rfind(" |  |\n");
    const size_t logCell = text.rfind("| ", noteBar - 1) + 2;
    ASSERT_EQ(noteBar - logCell, 16u) << text;
    std::string measuredByAnotherGame = text;
    measuredByAnotherGame.replace(logCell, 16, "0123456789abcdef");
    TempDir::WriteText(table, measuredByAnotherGame);
    const ToolRun stale = Run({"difficulty", "--check", "--table", table, file});
    EXPECT_EQ(stale.exitCode, 1);
    EXPECT_EQ(stale.out, table + ": stale: the game plays the solution of two-pins otherwise than when its row was measured "
                                 "(its event log changed: the physics or the rules did)\n");
}

// The check also holds the table's win shares to the curve's rules: a level that almost
// never wins fails it until its note marks it hard, and a count that does not read is
// named rather than taken for none.
TEST_F(LevelsToolTest, DifficultyCheckHoldsTheWinSharesToTheCurve) {
    const std::string file = Copy("solver/two-pins.json", "two-pins.json");
    TempDir::WriteText(dir.Path() / "two-pins.solution.json", LevelsToolTest::kWinningScript);
    const std::string table = (dir.Path() / "DIFFICULTY.md").string();
    ASSERT_EQ(Run({"difficulty", "--jobs", "2", "--table", table, file}).exitCode, 0);
    const std::string text = TempDir::ReadText(table);
    const std::string counts = "| two-pins | 2 | 2 of 2 | 2 | 0 |";
    ASSERT_NE(text.find(counts), std::string::npos) << text;
    const auto withCounts = [&](const std::string& replacement, const std::string& note) {
        std::string edited = text;
        edited.replace(edited.find(counts), counts.size(), replacement);
        return edited.substr(0, edited.size() - 3) + note + " |\n";
    };

    TempDir::WriteText(table, withCounts("| two-pins | 2 | 2 of 2 | 1 | 299 |", ""));
    const ToolRun hard = Run({"difficulty", "--check", "--table", table, file});
    EXPECT_EQ(hard.exitCode, 1);
    EXPECT_EQ(hard.out, table + ": curve: two-pins: win share 0.33 % is below 1 %, which only a level marked hard may be "
                                "(its note begins \"Hard:\")\n");
    TempDir::WriteText(table, withCounts("| two-pins | 2 | 2 of 2 | 1 | 299 |", "Hard: a wall"));
    EXPECT_EQ(Run({"difficulty", "--check", "--table", table, file}).out, table + ": ok\n");

    TempDir::WriteText(table, withCounts("| two-pins | 2 | 2 of 2 | 2 | lots |", ""));
    const ToolRun damaged = Run({"difficulty", "--check", "--table", table, file});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_EQ(damaged.out, table + ": damaged: the row of two-pins has \"lots\" in its Lose column, not a count of orders\n");
}

// A run goes on after its last tap until the board is at rest, not for a fixed wait: three
// balls that sit in a cup no pin opens leave every order undecided, at rest, and the run ends
// there rather than at its limit.
TEST_F(LevelsToolTest, SolveRunsEachOrderUntilTheBoardIsAtRest) {
    const std::string file = Copy("solver/stuck-cup.json", "stuck-cup.json");
    const ToolRun solve = Run({"solve", "--jobs", "2", file});
    EXPECT_EQ(solve.exitCode, 1);
    EXPECT_EQ(solve.out.rfind(file + ": 2 order(s) of 2 tap(s) tried, 0 win, 0 lose, 2 undecided (2 came to rest with balls "
                                     "on the board)\n",
                              0),
              0u)
        << solve.out;
    // In the table: why they stayed undecided, no share, and no first tap that can win.
    const std::string table = (dir.Path() / "DIFFICULTY.md").string();
    EXPECT_EQ(Run({"difficulty", "--jobs", "2", "--table", table, file}).exitCode, 0);
    EXPECT_NE(TempDir::ReadText(table).find("| stuck-cup | 2 | 2 of 2 | 0 | 0 | 2 (2 at rest) | – | 0 of 2 | – | 0 |"),
              std::string::npos)
        << TempDir::ReadText(table);

    const fs::path script = dir.Path() / "script.json";
    TempDir::WriteText(script, LevelsToolTest::kWinningScript);
    const fs::path events = dir.Path() / "events.jsonl";
    const std::string command = LevelsToolRun::Quote(TAVIMO_BINARY) + " --headless --until-still --start-level 0 --max-seconds 1000 --level-file " +
                                LevelsToolRun::Quote(file) + " --script " + LevelsToolRun::Quote(script.string()) + " --events " + LevelsToolRun::Quote(events.string()) +
                                " --data-dir " + LevelsToolRun::Quote((dir.Path() / "data").string()) + " >/dev/null 2>&1 </dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<nlohmann::json> lines;
    std::istringstream log(TempDir::ReadText(events));
    for (std::string line; std::getline(log, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_GE(lines.size(), 2u);
    const nlohmann::json& still = lines[lines.size() - 2];
    EXPECT_EQ(still["ev"], "board_still");
    EXPECT_EQ(still["balls_left"], 3);
    EXPECT_EQ(lines.back()["ev"], "end");
    // The last tap is at 5.5 s; the rest follows within seconds, far before the limit.
    EXPECT_LT(lines.back()["t"].get<double>(), 20.0);
}

// A lost level is decided: a run until the board is still ends on the frame of the loss.
TEST_F(LevelsToolTest, ARunUntilStillEndsWhenTheLevelIsLost) {
    // The cup's balls first, then the funnel's: the tray fills.
    const fs::path file = dir.Path() / "cup-over-funnel.json";
    fs::copy_file(fs::path(TAVIMO_SHIPPED_LEVELS) / "level-001-cup-over-funnel.json", file);
    const fs::path script = dir.Path() / "script.json";
    TempDir::WriteText(script,
                       "[{\"tap_pin\": \"CupPin\", \"t\": 1.5}, {\"tap_pin\": \"FunnelPin\", \"after\": 4.0},\n"
                       " {\"wait_for\": \"in_game_state:LevelComplete\"}]\n");
    const fs::path events = dir.Path() / "events.jsonl";
    const std::string command = LevelsToolRun::Quote(TAVIMO_BINARY) + " --headless --until-still --start-level 0 --max-seconds 1000 --level-file " +
                                LevelsToolRun::Quote(file.string()) + " --script " + LevelsToolRun::Quote(script.string()) + " --events " +
                                LevelsToolRun::Quote(events.string()) + " --data-dir " + LevelsToolRun::Quote((dir.Path() / "data").string()) +
                                " >/dev/null 2>&1 </dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::optional<long> lostAt;
    nlohmann::json last;
    std::istringstream log(TempDir::ReadText(events));
    for (std::string line; std::getline(log, line);) {
        last = nlohmann::json::parse(line);
        if (last["ev"] == "in_game_state" && last["state"] == "LevelFailed") lostAt = last["frame"].get<long>();
    }
    ASSERT_TRUE(lostAt.has_value());
    EXPECT_EQ(last["ev"], "end");
    EXPECT_EQ(last["frame"].get<long>(), *lostAt);
}

// Above the limit a fixed sample is played, and says so; the rest of the orders are counted.
TEST_F(LevelsToolTest, ASampleOfTheOrdersIsMarkedAsOne) {
    const std::string file = Copy("solver/two-pins.json", "two-pins.json");
    const ToolRun solve = Run({"solve", "--max-orders", "1", file});
    EXPECT_EQ(solve.out.rfind(file + ": 1 order(s) of 2 tap(s) tried (a fixed sample of the 2), 1 win, ", 0), 0u) << solve.out;
    const std::string table = (dir.Path() / "DIFFICULTY.md").string();
    ASSERT_EQ(Run({"difficulty", "--max-orders", "1", "--table", table, file}).exitCode, 0);
    EXPECT_NE(TempDir::ReadText(table).find("| two-pins | 2 | 1 of 2, sampled | 1 | 0 | 0 | 100 % | 1 of 1 | "), std::string::npos)
        << TempDir::ReadText(table);
}

// The sheet is drawn by the game itself, offscreen: one thumbnail a picture, in play order,
// each with its label (light ink) in the strip below it.
TEST_F(LevelsToolTest, SheetDrawsEveryLevelWithItsNameUnderIt) {
    const std::string file = Copy("solver/two-pins.json", "two-pins.json");
    TempDir::WriteText(dir.Path() / "two-pins.solution.json", LevelsToolTest::kWinningScript);
    const std::string sheet = (dir.Path() / "sheet.png").string();
    const ToolRun run = Run({"sheet", "--after-first-tap", "--out", sheet, file});
    // Stops here on failure, since there would be no picture to read. The option adds a second
    // picture of the level, so one level gives two.
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out, sheet + ": 2 picture(s) of 1 level(s)\n");
    std::string error;
    const std::optional<engine::CapturedImage> image = PngReader::Read(sheet, error);
    ASSERT_TRUE(image) << error;
    // Two pictures side by side, each 144 wide and 256 high with a label strip of 34 below, give a
    // sheet of 288 by 290.
    EXPECT_EQ(image->width, 2 * 144);
    EXPECT_EQ(image->height, 256 + 34);
    // Counts bright pixels in a rectangle measured from the top left. AtScreenPoint takes y from
    // the bottom, so row 0 of the sheet is read at 289.
    const auto inkIn = [&](int left, int top, int width, int height) {
        int ink = 0;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x) ink += image->AtScreenPoint(x, image->height - 1 - y).r > 200;
        return ink;
    };
    EXPECT_GT(inkIn(0, 256, 144, 34), 20);    // "two-pins" under the start
    EXPECT_GT(inkIn(144, 256, 144, 34), 40);  // and "two-pins, 1st tap", longer
    // The pictures differ: the first tap has pulled a pin and balls are falling.
    int moved = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 144; ++x) {
            // The same spot in both pictures; the second starts 144 pixels to the right. Rows stop
            // at 256, so the labels, which differ anyway, do not count as movement.
            const auto a = image->AtScreenPoint(x, image->height - 1 - y);
            const auto b = image->AtScreenPoint(x + 144, image->height - 1 - y);
            // The comparison binds more loosely than the additions, so each pixel adds 0 or 1. The
            // three channels must differ by more than 60 together, which keeps slight changes of
            // shade out of the count.
            moved += std::abs(int(a.r) - int(b.r)) + std::abs(int(a.g) - int(b.g)) + std::abs(int(a.b) - int(b.b)) > 60;
        }
    EXPECT_GT(moved, 50);
}

// `content/levels/*.json` also matches the deals files; replay skips them as the other
// commands do, since each level replays its own deals file's entries.
TEST_F(LevelsToolTest, ReplaySkipsADealsFileWithALine) {
    const std::string file = Copy("solver/two-pins.json", "two-pins.json");
    TempDir::WriteText(dir.Path() / "two-pins.solution.json", LevelsToolTest::kWinningScript);
    const std::string deals = (dir.Path() / "two-pins.deals.json").string();
    TempDir::WriteText(deals, "[]\n");
    const ToolRun replay = Run({"replay", deals, file});
    EXPECT_EQ(replay.exitCode, 0) << replay.out;
    EXPECT_EQ(replay.out.rfind(deals + ": skipped, a level's proven deals\n" + file + ": ok, won at frame ", 0), 0u)
        << replay.out;
    const ToolRun alone = Run({"replay", deals});
    EXPECT_EQ(alone.exitCode, 0) << alone.out;
    EXPECT_EQ(alone.out, deals + ": skipped, a level's proven deals\n");
}

// A later pass deals a level with its index, which counts every regular level before it in
// its folder: the second of three levels is index 4 on the second pass, whether `deals` is
// given the whole folder or that one file.
TEST_F(LevelsToolTest, DealsNumbersALevelNamedAloneByItsPlaceAmongItsFolder) {
    Copy("solver/two-pins.json", "level-001-first.json");
    const std::string dropper = (dir.Path() / "level-002-dropper.json").string();
    fs::copy_file(fs::path(TAVIMO_CONTENT_DIR) / "levels" / "tutorial-3-dropper.json", dropper);
    Copy("solver/two-pins.json", "level-003-last.json");
    const ToolRun deals = Run({"deals", "--passes", "2", "--jobs", "2", dropper});
    EXPECT_EQ(deals.exitCode, 0) << deals.out;
    EXPECT_EQ(deals.out.rfind(dropper + ": index 4: ", 0), 0u) << deals.out;
    EXPECT_EQ(deals.out.find("index 1:"), std::string::npos) << deals.out;
    const std::string stored = TempDir::ReadText(dir.Path() / "level-002-dropper.deals.json");
    EXPECT_EQ(stored.rfind("[\n  {\"seed\": 4, ", 0), 0u) << stored;
    EXPECT_NE(deals.out.find("| level-002-dropper | 1 | 1 | 0 |"), std::string::npos) << deals.out;
}

// The script leaves the left pin in place, so the awaited win does not come and replay has to give
// up at some frame by itself. The frame is not compared, just the text before it.
TEST_F(LevelsToolTest, ReplayNamesTheLevelAndFrameOfASolutionThatNoLongerWins) {
    const std::string file = Copy("solver/two-pins.json", "two-pins.json");
    TempDir::WriteText(dir.Path() / "two-pins.solution.json",
                       "[{\"tap_pin\": \"RightPin\", \"t\": 1.5}, {\"wait_for\": \"in_game_state:LevelComplete\"}]");
    const ToolRun replay = Run({"replay", file});
    EXPECT_EQ(replay.exitCode, 1);
    EXPECT_EQ(replay.out.rfind(file + ": level two-pins: the solution no longer wins: not cleared by frame ", 0), 0u)
        << replay.out;
    // With the script gone the same level must fail again, now with its own message, so a level
    // without a solution is not quietly skipped.
    fs::remove(dir.Path() / "two-pins.solution.json");
    const ToolRun missing = Run({"replay", file});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.out.find("level two-pins has no stored solution"), std::string::npos) << missing.out;
}

}  // namespace
}  // namespace tavimo
