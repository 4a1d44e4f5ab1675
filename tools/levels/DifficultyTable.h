#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelData.h"
#include "tools/levels/DifficultyCurve.h"
#include "tools/levels/LevelSolver.h"

namespace tavimo {

// One level's measured difficulty: what a search of its tap orders found and whether its
// stored solution wins on a display of each rate a screen may run at (the window's frame
// function on a simulated display, as a player plays it).
struct DifficultyRow {
    std::string level;   // the file's name without ".json"
    std::string inputs;  // fingerprint of the level file and its stored solution
    std::string solutionLog;  // fingerprint of the event log of its solution at 60 fps; empty without one
    SolveReport report;
    int solutionTaps = 0;
    std::array<bool, 4> solutionWinsAt{};  // at kRates
    std::string note;                      // the designer's, kept across regenerations
};

// content/levels/DIFFICULTY.md: the table of every shipped level, written whole by the
// tool. A row is current while its level file and stored solution are what it was measured
// from and the game still plays that solution as it did then, event for event: a change of
// the physics or the rules shows in the log even where the files stayed the same. The check
// plays each solution once and searches nothing, so the tests can afford it.
class DifficultyTable {
public:
    static constexpr std::array<int, 4> kRates = {30, 60, 90, 120};

    static DifficultyRow Measure(const std::string& levelFile, const LevelData& level, const SolveLimits& limits);
    // Rows in play order: the tutorials, then the regular levels, each by name.
    static std::string Markdown(std::vector<DifficultyRow> rows);
    // The note column of every row of an existing table, by level.
    static std::map<std::string, std::string> Notes(const std::string& tableText);
    // Why the table is not current for these level files; empty when it is. Plays each
    // stored solution once.
    // Every row's wins, losses and note, for the curve's rules; a row whose counts do not
    // read adds why to `unreadable` and is left out.
    static std::vector<CurvePoint> Curve(const std::string& tableText, std::vector<std::string>& unreadable);
    static std::vector<std::string> StaleReasons(const std::string& tableText, const std::vector<std::string>& levelFiles);
    static std::string Inputs(const std::string& levelFile);
    // The fingerprint of the stored solution's event log at 60 fps; empty without one.
    static std::string SolutionLog(const std::string& levelFile);
    static std::string LevelName(const std::string& levelFile);

private:
    // The cells of each table row by column name, by level.
    static std::map<std::string, std::map<std::string, std::string>> Rows(const std::string& tableText);
    static std::string Line(const DifficultyRow& row);
};

}  // namespace tavimo
