#include "tools/levels/DifficultyTable.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "Scripts/Game/LevelFiles/Fnv1a.h"
#include "Scripts/Game/LevelFiles/LevelFile.h"
#include "Scripts/Game/LevelFiles/LevelLibrary.h"
#include "tools/levels/SolutionReplayer.h"

namespace tavimo {
namespace {

// The Inputs column, counted from the row's first cell (the level).
constexpr size_t kInputsCell = 14;

const char* kHeader =
    "| Level | Taps | Orders | Win | Lose | Undecided | Win share | Shortest win (taps) | Its play time | Solution | 30 Hz | "
    "60 Hz | 90 Hz | 120 Hz | Inputs | Note |\n"
    "|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|:-:|:-:|:-:|:-:|---|---|\n";

std::string Fixed(double value, const char* format) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Whole percents, but a tenth below 10 %, so that a single win among hundreds shows.
std::string Share(double share) { return Fixed(100.0 * share, share < 0.1 ? "%.1f %%" : "%.0f %%"); }

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line.substr(1));
    for (std::string cell; std::getline(in, cell, '|');) cells.push_back(Trim(cell));
    return cells;
}

bool PlaysBefore(const DifficultyRow& a, const DifficultyRow& b) {
    return LevelLibrary::PlaysBefore(a.level + ".json", b.level + ".json");
}

}  // namespace

std::string DifficultyTable::LevelName(const std::string& levelFile) {
    return std::filesystem::path(levelFile).stem().string();
}

std::string DifficultyTable::Inputs(const std::string& levelFile) {
    Fnv1a hash;
    hash.Add(LevelFile::ReadText(levelFile));
    hash.Add(SolutionReplayer::ReadSolution(levelFile).value_or("no solution"));
    return hash.Hex();
}

DifficultyRow DifficultyTable::Measure(const std::string& levelFile, const LevelData& level, const SolveLimits& limits) {
    DifficultyRow row;
    row.level = LevelName(levelFile);
    row.inputs = Inputs(levelFile);
    row.report = LevelSolver(levelFile, level, limits).Solve();
    const std::optional<std::string> solution = SolutionReplayer::ReadSolution(levelFile);
    if (!solution) return row;
    row.solutionTaps = SolutionReplayer::TapCount(*solution);
    for (size_t i = 0; i < kRates.size(); ++i)
        row.solutionWinsAt[i] = SolutionReplayer::Play(levelFile, *solution, FrameRate::OnDisplay(kRates[i])).won;
    return row;
}

std::string DifficultyTable::Line(const DifficultyRow& row) {
    const SolveReport& r = row.report;
    std::ostringstream out;
    out << "| " << row.level << " | " << r.tapsPerOrder << " | " << r.tried << " of " << Fixed(r.possibleOrders, "%.0f") << " | " << r.wins << " | "
        << r.losses << " | " << r.UndecidedCount() << " | "
        << (r.WinShare() ? Share(*r.WinShare()) : "–") << " | "
        << (r.shortestWin.empty() ? "none" : std::to_string(r.shortestWin.size())) << " | "
        << (r.shortestWinTime ? Fixed(*r.shortestWinTime, "%.1f s") : "–") << " | " << row.solutionTaps << " |";
    for (bool wins : row.solutionWinsAt) out << " " << (wins ? "wins" : "**no**") << " |";
    out << " " << row.inputs << " | " << row.note << " |\n";
    return out.str();
}

std::string DifficultyTable::Markdown(std::vector<DifficultyRow> rows) {
    std::stable_sort(rows.begin(), rows.end(), PlaysBefore);
    std::string text =
        "# Difficulty of the shipped levels\n\n"
        "Written by `./run levels difficulty`; edit only the Note column, which the next run keeps. "
        "`content/levels/README.md` explains the columns and the curve.\n\n";
    text += kHeader;
    for (const DifficultyRow& row : rows) text += Line(row);
    return text;
}

std::map<std::string, std::vector<std::string>> DifficultyTable::Rows(const std::string& tableText) {
    std::map<std::string, std::vector<std::string>> rows;
    std::stringstream in(tableText);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("| ", 0) != 0) continue;
        std::vector<std::string> cells = Cells(line);
        if (cells.size() > kInputsCell && cells[0] != "Level") rows[cells[0]] = std::move(cells);
    }
    return rows;
}

std::map<std::string, std::string> DifficultyTable::Notes(const std::string& tableText) {
    std::map<std::string, std::string> notes;
    for (const auto& [level, cells] : Rows(tableText))
        if (cells.size() > kInputsCell + 1) notes[level] = cells[kInputsCell + 1];
    return notes;
}

std::vector<std::string> DifficultyTable::StaleReasons(const std::string& tableText,
                                                       const std::vector<std::string>& levelFiles) {
    std::map<std::string, std::vector<std::string>> rows = Rows(tableText);
    std::vector<std::string> reasons;
    for (const std::string& file : levelFiles) {
        const std::string level = LevelName(file);
        const auto row = rows.find(level);
        if (row == rows.end())
            reasons.push_back("level " + level + " has no row");
        else if (row->second[kInputsCell] != Inputs(file))
            reasons.push_back("level " + level + " or its solution changed since its row was measured");
        if (row != rows.end()) rows.erase(row);
    }
    for (const auto& [level, cells] : rows) reasons.push_back("the row of " + level + " belongs to no level given");
    return reasons;
}

}  // namespace tavimo
