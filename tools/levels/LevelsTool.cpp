/*
 * Runs the level commands: validating, baking, solving, replaying, measuring, comparing and
 * picturing level files, with the results printed on one shared stream. A command first drops
 * stored solutions and deals files from its arguments, then mostly handles the levels one by one,
 * folding a bool per file into exit code 0 or 1. In that folding the call stands left of && ok, so
 * one failure does not stop later files. Check turns read errors and faults into one list, and
 * Load builds on it for commands that play or compare a level. Baking uses ReadAuthored instead,
 * because it must accept a file whose stored bake is broken.
 */
#include "tools/levels/LevelsTool.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <optional>
#include <ostream>

#include "Scripts/Game/LevelFiles/LevelDealsFile.h"
#include "Scripts/Game/LevelFiles/LevelFile.h"
#include "Scripts/Game/LevelFiles/LevelFileReader.h"
#include "Scripts/Game/LevelFiles/LevelFileWarnings.h"
#include "Scripts/Game/LevelFiles/LevelLibrary.h"
#include "Scripts/Game/LevelFiles/LevelNames.h"
#include "Scripts/Game/LevelFiles/StrictJsonParser.h"
#include "engine/platform/io/AtomicFile.h"
#include "engine/platform/window/ScreenCapture.h"
#include "tools/levels/LevelBaker.h"
#include "tools/levels/PrettyJson.h"
#include "tools/levels/DifficultyCurve.h"
#include "tools/levels/DifficultyTable.h"
#include "tools/levels/LaterPassDeals.h"
#include "tools/levels/LevelShot.h"
#include "tools/levels/SolutionReplayer.h"
#include "tools/levels/SolutionStore.h"
#include "tools/levels/layout/LayoutSimilarity.h"

namespace tavimo {
namespace {

// Game seconds of the pictures: the start, once the board has settled, and the moment just
// after the first tap, once the released balls are on their way.
constexpr double kStartShot = 1.0;
// Counted from the tap, not from the start of the level: a first tap at 2.5 s gives a picture at
// 3.3 s.
constexpr double kAfterTap = 0.8;

}  // namespace

// Works in three passes because a name clash shows only once the levels are loaded: check each
// file, compare names, then print. levels, problems and loaded share one index, so a clash found
// in play order is still printed under its own file, in the order the files were given.
int LevelsTool::Validate(const std::vector<std::string>& files) {
    const std::vector<std::string> levels = Levels(files);
    std::vector<std::vector<LevelFileProblem>> problems(levels.size());
    std::vector<std::optional<LevelData>> loaded(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) problems[i] = Check(levels[i], &loaded[i]);
    RefuseNameClashes(levels, problems, loaded);
    bool ok = true;
    for (std::size_t i = 0; i < levels.size(); ++i) ok = ValidateOne(levels[i], problems[i], loaded[i]) && ok;
    return ok ? 0 : 1;
}

// As the game would: in play order, the later of two levels with one name is refused.
void LevelsTool::RefuseNameClashes(const std::vector<std::string>& files,
                                   std::vector<std::vector<LevelFileProblem>>& problems,
                                   std::vector<std::optional<LevelData>>& loaded) {
    std::vector<std::size_t> order(files.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indices rather than the vectors, so the three stay aligned. For files {B, A} where A
    // plays first, order goes from {0, 1} to {1, 0}: A claims the name and B is refused. Files
    // that tie keep their given order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return LevelLibrary::PlaysBefore(files[a], files[b]); });
    LevelNames names;
    for (std::size_t i : order) {
        // A level that did not load claims no name, so it cannot get a good level refused.
        if (!loaded[i]) continue;
        if (const std::optional<LevelFileError> clash = names.Claim(loaded[i]->name, files[i])) {
            problems[i] = clash->Problems();
            // Emptied so that a refused level no longer counts as loaded, in step with its new
            // problems.
            loaded[i].reset();
        }
    }
}

int LevelsTool::Bake(const std::vector<std::string>& files, bool check) {
    bool ok = true;
    for (const std::string& file : Levels(files)) ok = BakeOne(file, check) && ok;
    return ok ? 0 : 1;
}

int LevelsTool::Solve(const std::vector<std::string>& files, const SolveLimits& limits, bool update) {
    bool ok = true;
    for (const std::string& file : Levels(files)) ok = SolveOne(file, limits, update) && ok;
    return ok ? 0 : 1;
}

int LevelsTool::Deals(const std::vector<std::string>& files, const SolveLimits& limits, int passes) {
    try {
        return LaterPassDeals::Find(Levels(files), passes, limits, out_) ? 0 : 1;
    } catch (const LevelFileError& e) {
        // An error thrown out of Find ends the whole command, and the exception names the file at
        // fault, as there is no loop here that knows it.
        Report(e.FileName(), e.Problems());
        return 1;
    }
}

int LevelsTool::Replay(const std::vector<std::string>& files, const std::vector<FrameRate>& rates) {
    bool ok = true;
    // Solution files are kept because SolutionReplayer maps them to their level. Naming both
    // NAME.json and NAME.solution.json therefore plays that level twice per rate.
    for (const std::string& file : Levels(files, true))
        for (const FrameRate& rate : rates) {
            ok = SolutionReplayer::Replay(file, out_, rate) && ok;
            ok = SolutionReplayer::ReplayDeals(file, out_, rate) && ok;
        }
    return ok ? 0 : 1;
}

int LevelsTool::Difficulty(const std::vector<std::string>& files, const SolveLimits& limits, const std::string& table,
                           bool check) {
    const std::vector<std::string> levels = Levels(files);
    if (check) return CheckDifficulty(levels, table);
    std::string old;
    try {
        old = LevelFile::ReadText(table);
    } catch (const LevelFileError&) {
        // A first table: no notes to keep.
    }
    const std::map<std::string, std::string> notes = DifficultyTable::Notes(old);
    std::vector<DifficultyRow> rows;
    bool ok = true;
    for (const std::string& file : levels) {
        LevelData level;
        if (!Load(file, level)) {
            // A level that fails to load gets no row, yet the table is still written from the
            // others and the command returns 1.
            ok = false;
            continue;
        }
        rows.push_back(DifficultyTable::Measure(file, level, limits));
        if (const auto note = notes.find(rows.back().level); note != notes.end()) rows.back().note = note->second;
        ReportSearch(file, rows.back().report);
    }
    if (const std::error_code ec = engine::WriteFileAtomically(table, DifficultyTable::Markdown(rows))) {
        out_ << table << ": cannot write the file: " << ec.message() << "\n";
        return 1;
    }
    out_ << table << ": wrote " << rows.size() << " level(s)\n";
    return ok ? 0 : 1;
}

// Gathers stale, damaged and curve faults in three lists before printing, so one run shows them
// together; a single entry in any list fails the check.
int LevelsTool::CheckDifficulty(const std::vector<std::string>& files, const std::string& table) {
    std::vector<std::string> stale;
    std::vector<std::string> damaged;
    std::vector<std::string> curve;
    try {
        const std::string text = LevelFile::ReadText(table);
        stale = DifficultyTable::StaleReasons(text, files);
        curve = DifficultyCurve::Faults(DifficultyTable::Curve(text, damaged));
    } catch (const LevelFileError& e) {
        // A table that cannot be read counts as stale, so this entry alone makes the check fail
        // even with the other lists empty.
        stale.push_back(e.Reason());
    }
    for (const std::string& reason : stale) out_ << table << ": stale: " << reason << "\n";
    for (const std::string& reason : damaged) out_ << table << ": damaged: " << reason << "\n";
    for (const std::string& fault : curve) out_ << table << ": curve: " << fault << "\n";
    const bool ok = stale.empty() && damaged.empty() && curve.empty();
    if (ok) out_ << table << ": ok\n";
    return ok ? 0 : 1;
}

int LevelsTool::Similar(const std::vector<std::string>& files) {
    std::vector<LevelData> shipped;
    for (const std::filesystem::path& file : LevelLibrary::ListFiles(TAVIMO_SHIPPED_LEVEL_DIR)) {
        std::optional<LevelData> level;
        // A shipped file that does not load has its own validate line; it is no board to match.
        if (Check(file.string(), &level).empty() && level) shipped.push_back(std::move(*level));
    }
    bool ok = true;
    for (const std::string& file : Levels(files)) {
        LevelData level;
        if (!Load(file, level)) {
            ok = false;
            continue;
        }
        const LayoutSimilarity::Match nearest = LayoutSimilarity::Nearest(level, shipped);
        // The verdict uses the exact value while the line below prints two decimals: 0.896 is
        // shown as 0.90, yet fails only if 0.896 itself reaches kReskin.
        const bool reskin = nearest.similarity >= LayoutSimilarity::kReskin;
        out_ << file << ": most like " << (nearest.name.empty() ? "no shipped level" : nearest.name) << " ("
             << std::fixed << std::setprecision(2) << nearest.similarity << std::defaultfloat << ")"
             << (reskin ? ", a re-skin of its board" : "") << "\n";
        ok = ok && !reskin;
    }
    return ok ? 0 : 1;
}

int LevelsTool::Sheet(const std::vector<std::string>& files, const std::string& out, bool afterFirstTap) {
    std::vector<std::string> levels = Levels(files);
    std::stable_sort(levels.begin(), levels.end(),
                     [](const std::string& a, const std::string& b) { return LevelLibrary::PlaysBefore(a, b); });
    std::vector<SheetEntry> entries;
    bool ok = true;
    for (const std::string& file : levels) ok = Shoot(file, afterFirstTap, entries) && ok;
    const engine::FontAtlas font = engine::FontAtlas::Load(TAVIMO_FONT_DIR);
    std::string error;
    // The sheet is written even when some pictures failed, and ok then makes the exit code 1. A
    // failed write returns 1 at once.
    if (!engine::ScreenCapture::WritePng(ContactSheet(font).Compose(entries), out, error)) {
        out_ << error << "\n";
        return 1;
    }
    out_ << out << ": " << entries.size() << " picture(s) of " << levels.size() << " level(s)\n";
    return ok ? 0 : 1;
}

bool LevelsTool::Shoot(const std::string& file, bool afterFirstTap, std::vector<SheetEntry>& entries) {
    // "level-013-staircase" is labelled "level-013" over "staircase", to fit under its picture.
    std::string name = DifficultyTable::LevelName(file);
    // The second dash is sought from just past the first: in "level-013-staircase" they are at 5
    // and 9. With no dash at all, npos + 1 wraps to 0 and the search finds nothing again, so the
    // name stays whole, as does a name with one dash.
    if (const size_t dash = name.find('-', name.find('-') + 1); dash != std::string::npos) name[dash] = '\n';
    std::string error;
    // The board has settled and the pins have come in by then.
    std::optional<engine::CapturedImage> start = LevelShot::Take(file, kStartShot, "", error);
    if (start) entries.push_back({name, std::move(*start)});
    const std::optional<std::string> solution = SolutionReplayer::ReadSolution(file);
    // A level without a stored solution gets its start picture alone, which is no failure. After a
    // failed start no second picture is tried, so error keeps the first reason.
    if (start && afterFirstTap && solution) {
        std::optional<engine::CapturedImage> tapped =
            LevelShot::Take(file, SolutionReplayer::FirstTapTime(*solution) + kAfterTap, *solution, error);
        if (tapped) entries.push_back({name + ", 1st tap", std::move(*tapped)});
    }
    // Decides for both pictures, and so relies on Take leaving error empty when it succeeds.
    if (!error.empty()) out_ << file << ": no picture: " << error << "\n";
    return error.empty();
}

// Keeps the given order and any duplicates. Nothing is opened here, so a missing file passes and
// fails later, on loading. Deals files are dropped in both modes.
std::vector<std::string> LevelsTool::Levels(const std::vector<std::string>& files, bool solutionsStandForLevels) {
    std::vector<std::string> levels;
    for (const std::string& file : files) {
        if (LevelLibrary::IsSolutionFileName(file) && !solutionsStandForLevels)
            out_ << file << ": skipped, a stored solution\n";
        else if (LevelDealsFile::IsDealsFileName(file))
            out_ << file << ": skipped, a level's proven deals\n";
        else
            levels.push_back(file);
    }
    return levels;
}

// Sets level only on success, so a caller must not use it after false.
bool LevelsTool::Load(const std::string& file, LevelData& level) {
    std::optional<LevelData> loaded;
    Report(file, Check(file, &loaded));
    if (!loaded) {
        out_ << file << ": no order tried: the file is not a playable level\n";
        return false;
    }
    level = std::move(*loaded);
    return true;
}

void LevelsTool::ReportSearch(const std::string& file, const SolveReport& report) {
    out_ << file << ": " << report.Summary();
    if (const std::optional<double> share = report.WinShare())
        out_ << "; " << SolveReport::Percent(*share) << " of the decided orders win";
    if (report.shortestWinTime)
        out_ << "; shortest win " << report.shortestWin.size() << " tap(s), " << std::fixed << std::setprecision(1)
             << *report.shortestWinTime << std::defaultfloat << " s";
    out_ << "\n";
    if (!report.error.empty()) out_ << file << ": a run did not play: " << report.error << "\n";
}

bool LevelsTool::SolveOne(const std::string& file, const SolveLimits& limits, bool update) {
    LevelData level;
    if (!Load(file, level)) return false;
    const SolveReport report = LevelSolver(file, level, limits).Solve();
    ReportSearch(file, report);
    // Returns before Offer, which needs a win to store or compare. The level fails here even if it
    // already has a stored solution.
    if (report.shortestWin.empty()) {
        out_ << file << ": no winning order found"
             << (report.exhausted ? " among all orders" : " among the orders explored") << "\n";
        return false;
    }
    return SolutionStore::Offer(file, report, update, out_);
}

// A warning leaves the file valid: it is printed before the file's "ok".
bool LevelsTool::ValidateOne(const std::string& file, const std::vector<LevelFileProblem>& problems,
                             const std::optional<LevelData>& level) {
    Report(file, problems);
    if (!problems.empty() || !level) return false;
    // A warning is wrapped as a problem with a prefixed reason, so Format gives it the same shape
    // as a fault.
    for (const LevelFileProblem& warning : LevelFileWarnings::Of(*level, LevelLibrary::IsTutorial(file)))
        out_ << LevelFileProblem{warning.jsonPath, "warning: " + warning.reason}.Format(file) << "\n";
    out_ << file << ": ok\n";
    return true;
}

bool LevelsTool::BakeOne(const std::string& file, bool check) {
    std::string before;
    LevelJson doc;
    LevelData authored;
    if (!ReadAuthored(file, before, doc, authored)) return false;
    if (check) {
        const std::vector<std::string> reasons = LevelBaker::StaleReasons(doc, authored);
        for (const std::string& reason : reasons) out_ << file << ": stale: " << reason << "\n";
        if (reasons.empty()) out_ << file << ": ok\n";
        return reasons.empty();
    }
    // Replaces this one section of the document as it was read, so what the file holds besides the
    // bake is written back with it.
    doc["baked"] = LevelBaker::BakedSection(authored);
    const std::string after = PrettyJson::Dump(doc);
    // Whatever bake writes, validate and the game must take: a file they would refuse (too
    // large, a fault of the level itself) is reported, and left as it was.
    if (const std::vector<LevelFileProblem> refused = LevelFile::Check(after); !refused.empty()) {
        Report(file, refused);
        out_ << file << ": not baked: the baked file would not load, so nothing was written\n";
        return false;
    }
    // Compares the whole text, not the bake alone, so a file whose bake is current but whose
    // layout differs from PrettyJson's is still rewritten.
    if (after == before) {
        out_ << file << ": up to date\n";
        return true;
    }
    if (const std::error_code ec = engine::WriteFileAtomically(file, after)) {
        out_ << file << ": cannot write the file: " << ec.message() << "\n";
        return false;
    }
    out_ << file << ": baked " << authored.tracks.size() << " track(s)\n";
    return true;
}

// Folds a thrown read error into the list of faults, so callers treat an unreadable file like an
// invalid one.
std::vector<LevelFileProblem> LevelsTool::Check(const std::string& file, std::optional<LevelData>* level) {
    try {
        return LevelFile::Check(LevelFile::ReadText(file), level);
    } catch (const LevelFileError& e) {
        return e.Problems();
    }
}

// Each output serves one step of BakeOne: text to see whether anything changed, doc to write back,
// authored to bake from. After false they may be partly filled.
bool LevelsTool::ReadAuthored(const std::string& file, std::string& text, LevelJson& doc, LevelData& authored) {
    std::vector<LevelFileProblem> problems;
    try {
        text = LevelFile::ReadText(file);
        std::optional<LevelJson> parsed = StrictJsonParser::Parse(text, problems);
        if (parsed) {
            doc = std::move(*parsed);
            // The bake is rebuilt whole, so a damaged one must not stand in its way.
            LevelJson copy = doc;
            // Erased from a copy, since the staleness check needs the stored bake that doc still
            // holds. A root that is no object has no key to erase and goes to the reader as it is.
            if (copy.is_object()) copy.erase("baked");
            LevelFileReader(problems).Read(copy, authored);
        }
    } catch (const LevelFileError& e) {
        problems = e.Problems();
    }
    Report(file, problems);
    return problems.empty();
}

// Prints nothing for an empty list, so callers need not test for faults first.
void LevelsTool::Report(const std::string& file, const std::vector<LevelFileProblem>& problems) {
    for (const LevelFileProblem& problem : problems) out_ << problem.Format(file) << "\n";
}

}  // namespace tavimo
