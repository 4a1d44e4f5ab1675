/*
 * Measures levels, writes the results as a Markdown table, and reads such a table back to tell
 * whether it still holds. Measure fills a row from the solver and from replays of the stored
 * solution; Markdown sorts the rows and Line prints each under kHeader. The other way round, Rows
 * splits the text into cells by column name, and Notes, Curve and StaleReasons each take what they
 * need from it. What Line writes is what these readers compare with, so the two sides must change
 * together.
 */
#include "tools/levels/DifficultyTable.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "Scripts/Game/LevelFiles/Fnv1a.h"
#include "Scripts/Game/LevelFiles/LevelFile.h"
#include "Scripts/Game/LevelFiles/LevelLibrary.h"
#include "tools/levels/SolutionReplayer.h"

namespace tavimo {
namespace {

// The columns the check reads, found by their names so that the others may change.
const char* kLevelColumn = "Level";
// These names must match the titles in kHeader letter for letter, since Rows files each cell under
// the title it reads.
const char* kInputsColumn = "Inputs";
const char* kLogColumn = "Solution log";
const char* kNoteColumn = "Note";
const char* kWinColumn = "Win";
const char* kLoseColumn = "Lose";

// Line prints its 17 cells in this order. The second row begins with "|-" and not "| ", which is
// how Rows tells it from a row of data.
const char* kHeader =
    "| Level | Taps | Orders | Win | Lose | Undecided | Win share | Winning first taps | Quickest win | Solution | 30 Hz | "
    "60 Hz | 90 Hz | 120 Hz | Inputs | Solution log | Note |\n"
    "|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|:-:|:-:|:-:|:-:|---|---|---|\n";

// A short word for each kind of undecided order, in SolveReport::Undecided's order.
constexpr const char* kUndecidedWords[SolveReport::kUndecidedKinds] = {"at rest", "moving", "pin gone", "not played"};

// `format` must take exactly one double. Text longer than 31 characters is cut off.
std::string Fixed(double value, const char* format) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Needs a line that begins with a bar, which is dropped first so that no empty cell comes before
// the level. "| A | 3 |" gives "A" and "3"; the closing bar adds none. A bar inside a note would
// end its cell there.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line.substr(1));
    for (std::string cell; std::getline(in, cell, '|');) cells.push_back(Trim(cell));
    return cells;
}

bool PlaysBefore(const DifficultyRow& a, const DifficultyRow& b) {
    return LevelLibrary::PlaysBefore(a.level + ".json", b.level + ".json");
}

// "24 of 24", or "10000 of 40320, sampled" when a fixed sample stood for them all.
std::string OrdersCell(const SolveReport& r) {
    return std::to_string(r.tried) + " of " + Fixed(r.possibleOrders, "%.0f") + (r.sampled ? ", sampled" : "");
}

// "0", or "3 (2 at rest, 1 moving)".
std::string UndecidedCell(const SolveReport& r) {
    std::string cell = std::to_string(r.UndecidedCount());
    // The first kind that occurs opens the bracket and later ones follow a comma; the bracket is
    // closed only when the total is above zero.
    const char* separator = " (";
    for (size_t i = 0; i < r.undecided.size(); ++i) {
        if (r.undecided[i] == 0) continue;
        cell += separator + std::to_string(r.undecided[i]) + " " + kUndecidedWords[i];
        separator = ", ";
    }
    return r.UndecidedCount() > 0 ? cell + ")" : cell;
}

// How many of the pins an order may begin with still leave a win: "1 of 4".
std::string FirstTapsCell(const SolveReport& r) {
    if (r.firstTaps.empty()) return "–";
    return std::to_string(r.winningFirstTaps.size()) + " of " + std::to_string(r.firstTaps.size());
}

// Keeps an empty cell visible in the table. Whoever compares a cell with a fresh value must pass
// that value through here too.
std::string OrNone(const std::string& text) { return text.empty() ? "–" : text; }

// A missing column reads as empty text, which ReadCount then refuses as a count.
std::string CellOf(const std::map<std::string, std::string>& cells, const char* column) {
    const auto found = cells.find(column);
    return found == cells.end() ? std::string() : found->second;
}

// A count of orders; false when the cell holds anything but a whole number.
bool ReadCount(const std::string& cell, long long& count) {
    // from_chars stops at the first character that does not fit, so "12x" fails on `stop`, while
    // an empty cell or a number too large fails on `error`. It accepts a minus sign, hence the
    // last test. `count` may have been written even when this returns false.
    const char* end = cell.data() + cell.size();
    const auto [stop, error] = std::from_chars(cell.data(), end, count);
    return error == std::errc() && stop == end && count >= 0;
}

}  // namespace

// Drops the folder and the last extension: "levels/A1.json" becomes "A1". Rows are matched to
// files by this name alone.
std::string DifficultyTable::LevelName(const std::string& levelFile) {
    return std::filesystem::path(levelFile).stem().string();
}

std::string DifficultyTable::Inputs(const std::string& levelFile) {
    Fnv1a hash;
    hash.Add(LevelFile::ReadText(levelFile));
    // A level without a solution hashes fixed words in its place, so adding a solution later
    // changes the fingerprint. Changing these words or the order of the two parts would make rows
    // already written look stale.
    hash.Add(SolutionReplayer::ReadSolution(levelFile).value_or("no solution"));
    return hash.Hex();
}

std::string DifficultyTable::SolutionLog(const std::string& levelFile) {
    const std::optional<std::string> solution = SolutionReplayer::ReadSolution(levelFile);
    if (!solution) return "";
    return SolutionReplayer::Play(levelFile, *solution, HeadlessPlay::kDefaultFps).eventsHash;
}

// Slow: it searches the level's tap orders, then plays the stored solution once for the log and
// once more at each rate. The note stays empty here and is for the caller to fill in.
DifficultyRow DifficultyTable::Measure(const std::string& levelFile, const LevelData& level, const SolveLimits& limits) {
    DifficultyRow row;
    row.level = LevelName(levelFile);
    row.inputs = Inputs(levelFile);
    row.report = LevelSolver(levelFile, level, limits).Solve();
    row.solutionLog = SolutionLog(levelFile);
    const std::optional<std::string> solution = SolutionReplayer::ReadSolution(levelFile);
    // Without a solution the taps stay 0 and the rates stay false, so the row shows "**no**" at
    // each of them.
    if (!solution) return row;
    row.solutionTaps = SolutionReplayer::TapCount(*solution);
    // kRates, solutionWinsAt and the four Hz columns of kHeader go by the same order.
    for (size_t i = 0; i < kRates.size(); ++i)
        row.solutionWinsAt[i] = SolutionReplayer::Play(levelFile, *solution, FrameRate::OnDisplay(kRates[i])).won;
    return row;
}

std::string DifficultyTable::Line(const DifficultyRow& row) {
    const SolveReport& r = row.report;
    std::ostringstream out;
    // A dash stands where the report has no value: no win share, no first taps or no winning time.
    out << "| " << row.level << " | " << r.tapsPerOrder << " | " << OrdersCell(r) << " | " << r.wins << " | " << r.losses << " | "
        << UndecidedCell(r) << " | " << (r.WinShare() ? SolveReport::Percent(*r.WinShare()) : "–") << " | " << FirstTapsCell(r)
        << " | " << (r.shortestWinTime ? Fixed(*r.shortestWinTime, "%.1f s") : "–") << " | " << row.solutionTaps << " |";
    for (bool wins : row.solutionWinsAt) out << " " << (wins ? "wins" : "**no**") << " |";
    out << " " << row.inputs << " | " << OrNone(row.solutionLog) << " | " << row.note << " |\n";
    return out.str();
}

std::string DifficultyTable::Markdown(std::vector<DifficultyRow> rows) {
    // `rows` is the function's own copy, so sorting leaves the caller's list as it was.
    std::stable_sort(rows.begin(), rows.end(), PlaysBefore);
    std::string text =
        "# Difficulty of the shipped levels\n\n"
        "Written by `./run levels difficulty`; edit only the Note column, which the next run keeps. "
        "`content/levels/README.md` explains the columns and the curve.\n\n";
    text += kHeader;
    for (const DifficultyRow& row : rows) text += Line(row);
    return text;
}

std::map<std::string, std::map<std::string, std::string>> DifficultyTable::Rows(const std::string& tableText) {
    std::map<std::string, std::map<std::string, std::string>> rows;
    std::vector<std::string> columns;
    std::stringstream in(tableText);
    for (std::string line; std::getline(in, line);) {
        // Lets through the titles and the data rows; the prose above the table and the line of
        // dashes fall out here.
        if (line.rfind("| ", 0) != 0) continue;
        std::vector<std::string> cells = Cells(line);
        // The titles give the names for the rows after them, so columns may be moved or added
        // without a change here.
        if (!cells.empty() && cells[0] == kLevelColumn) {
            columns = std::move(cells);
            continue;
        }
        // A row that comes before any titles cannot be named and is skipped.
        if (cells.empty() || columns.empty()) continue;
        std::map<std::string, std::string>& row = rows[cells[0]];
        // Stops at the shorter of the two: a row cut short lacks its last columns, and cells
        // beyond the titles are dropped. A second row for the same level writes over the first
        // one's cells.
        for (size_t i = 0; i < cells.size() && i < columns.size(); ++i) row[columns[i]] = cells[i];
    }
    return rows;
}

std::map<std::string, std::string> DifficultyTable::Notes(const std::string& tableText) {
    std::map<std::string, std::string> notes;
    // A level whose row has no Note cell gets no entry, while an empty note gets an empty one.
    for (const auto& [level, cells] : Rows(tableText))
        if (const auto note = cells.find(kNoteColumn); note != cells.end()) notes[level] = note->second;
    return notes;
}

std::vector<CurvePoint> DifficultyTable::Curve(const std::string& tableText, std::vector<std::string>& unreadable) {
    std::vector<CurvePoint> points;
    // Rows is a map, so the points come out sorted by name as plain text; DifficultyCurve::Faults
    // puts them into play order itself.
    for (const auto& [level, cells] : Rows(tableText)) {
        CurvePoint point{level, 0, 0, CellOf(cells, kNoteColumn)};
        // `level` and `cells` are captured by name with an initialiser because C++17 does not let
        // a lambda capture structured bindings directly.
        const auto read = [&, &level = level, &cells = cells](const char* column, long long& count) {
            if (ReadCount(CellOf(cells, column), count)) return true;
            unreadable.push_back("the row of " + level + " has \"" + CellOf(cells, column) + "\" in its " + column +
                                 " column, not a count of orders");
            return false;
        };
        // Lose is read only if Win was readable, so a bad row adds one message even when both
        // cells are wrong.
        if (read(kWinColumn, point.wins) && read(kLoseColumn, point.losses)) points.push_back(point);
    }
    return points;
}

std::vector<std::string> DifficultyTable::StaleReasons(const std::string& tableText,
                                                       const std::vector<std::string>& levelFiles) {
    // A copy to be used up: rows that find their file are erased below, and what is left has no
    // level.
    std::map<std::string, std::map<std::string, std::string>> rows = Rows(tableText);
    std::vector<std::string> reasons;
    for (const std::string& file : levelFiles) {
        const std::string level = LevelName(file);
        const auto row = rows.find(level);
        // Goes from cheap to dear and stops at the first reason. The solution is played only when
        // the fingerprint of the files still matches, so a changed level costs no replay.
        if (row == rows.end())
            reasons.push_back("level " + level + " has no row");
        else if (CellOf(row->second, kInputsColumn) != Inputs(file))
            reasons.push_back("level " + level + " or its solution changed since its row was measured");
        else if (CellOf(row->second, kLogColumn) != OrNone(SolutionLog(file)))
            reasons.push_back("the game plays the solution of " + level +
                              " otherwise than when its row was measured (its event log changed: the physics or the rules did)");
        // Erased whether current or stale, so that a stale row is not reported a second time as
        // belonging to no level. Each file should therefore be given once: a repeat would find its
        // row gone.
        if (row != rows.end()) rows.erase(row);
    }
    for (const auto& [level, cells] : rows) reasons.push_back("the row of " + level + " belongs to no level given");
    return reasons;
}

}  // namespace tavimo
