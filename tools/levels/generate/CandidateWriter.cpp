/*
 * Fills the output folder of one run: earlier results are cleared, kept levels are moved in from
 * the work folder, then the index and the picture sheet are written. Refusal belongs before
 * Prepare, because Prepare already deletes files. Keep changes the candidate's file path and
 * WriteSheet opens the level at that path, so the sheet comes after the moves and before Finish
 * removes the work folder.
 */
#include "tools/levels/generate/CandidateWriter.h"

#include <ostream>
#include <sstream>

#include "engine/platform/io/AtomicFile.h"
#include "engine/platform/window/ScreenCapture.h"
#include "engine/ui/FontAtlas.h"
#include "tools/levels/ContactSheet.h"
#include "tools/levels/LevelShot.h"
#include "tools/levels/SolutionReplayer.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;

// The board has settled and the pins have come in by then, as on the shipped levels' sheet.
constexpr double kShotTime = 1.0;

// Solution files match too, since the extension of `gen-7-03.solution.json` is just `.json`.
// Prepare deletes the regular files this accepts, so widen it with care.
bool Ours(const fs::path& file) {
    const std::string name = file.filename().string();
    return (name.rfind("gen-", 0) == 0 && file.extension() == ".json") || name == CandidateWriter::kIndex ||
           name == CandidateWriter::kSheet;
}

// Compares whole path parts, so `levels2` does not lie within `levels`, while a folder lies within
// itself. Both paths have to be normalised first.
bool Within(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i)
        if (i == inner.end() || *i != *o) return false;
    return true;
}

std::string Ideas(const Candidate& candidate) {
    std::string text;
    for (const BlockIdea idea : candidate.ideas) text += (text.empty() ? "" : ", ") + BlockIdeas::Name(idea);
    return text;
}

}  // namespace

std::string CandidateWriter::Refusal(const fs::path& folder) {
    std::error_code ec;
    // Links and `..` are resolved before comparing; the weak form also takes a folder that does
    // not exist yet.
    const fs::path where = fs::weakly_canonical(fs::absolute(folder), ec).lexically_normal();
    const fs::path shipped = fs::weakly_canonical(TAVIMO_SHIPPED_LEVEL_DIR, ec).lexically_normal();
    // A path ending in a slash has an empty filename, so `content/levels/` is cut to
    // `content/levels`; despite its name this is the folder itself, not the one above.
    const fs::path parent = where.filename().empty() ? where.parent_path() : where;
    const bool levelsFolder = parent.filename() == "levels" && parent.parent_path().filename() == "content";
    if (Within(where, shipped) || levelsFolder)
        return folder.string() +
               ": refused: the generator never writes into the shipped levels' folder; "
               "a designer copies a candidate there by hand (the README's *From a generated candidate to a "
               "shipped level*)";
    return "";
}

bool CandidateWriter::Prepare() {
    std::error_code ec;
    // Makes both folders at once, as one lies in the other; folders already there are no error.
    fs::create_directories(WorkFolder(), ec);
    if (ec) {
        out_ << folder_.string() << ": cannot make the folder: " << ec.message() << "\n";
        return false;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ec))
        if (entry.is_regular_file() && Ours(entry.path())) fs::remove(entry.path(), ec);
    return true;
}

bool CandidateWriter::Keep(Candidate& candidate) {
    const fs::path level = folder_ / candidate.file.filename();
    std::error_code ec;
    // The solution goes first and the level follows only if that worked, so this never moves a
    // level in without its solution.
    fs::rename(SolutionReplayer::SolutionPath(candidate.file), SolutionReplayer::SolutionPath(level), ec);
    if (!ec) fs::rename(candidate.file, level, ec);
    if (ec) {
        out_ << level.string() << ": cannot move the candidate there: " << ec.message() << "\n";
        return false;
    }
    candidate.file = level;
    return true;
}

std::string CandidateWriter::Caption(const Candidate& candidate) {
    std::ostringstream caption;
    const SolveReport& r = candidate.report;
    caption << candidate.name << "\n"
            << SolveReport::Percent(r.WinShare().value_or(0.0)) << " of " << r.tried << " orders\n"
            << candidate.balls << " balls, " << candidate.pins << " pins";
    return caption.str();
}

bool CandidateWriter::WriteIndex(const std::vector<Candidate>& kept, const GenerateOptions& options,
                                 const CandidateSearch::Figures& figures) {
    // The text promises that every order was played and some lose. That rests on
    // CandidateSearch::Judge turning other levels away, so a change there has to be followed here.
    std::ostringstream md;
    md << "# Generated candidates\n\n"
       << "Written by `tavimo-levels generate --seed " << options.seed << "`: win shares of " << options.band.Text()
       << ", " << options.minPins << " to " << options.maxPins << " pins; " << kept.size() << " kept of "
       << figures.attempts << " attempts. Every candidate validates, every tap order of it was played, some "
       << "lose, and its solution wins. The README's *From a generated candidate to a shipped level* says how one "
       << "becomes a shipped level.\n\n"
       << "| Candidate | Win share | Wins of orders | Taps | Balls | Pins | Blocks | Attempt |\n"
       << "|---|--:|--:|--:|--:|--:|---|--:|\n";
    for (const Candidate& c : kept)
        md << "| " << c.name << " | " << SolveReport::Percent(c.report.WinShare().value_or(0.0)) << " | "
           << c.report.wins << " of " << c.report.tried << " | " << c.report.tapsPerOrder << " | " << c.balls << " | "
           << c.pins << " | " << Ideas(c) << " | " << c.attempt << " |\n";
    return Write(folder_ / kIndex, md.str());
}

bool CandidateWriter::WriteSheet(const std::vector<Candidate>& kept) {
    std::vector<SheetEntry> entries;
    bool ok = true;
    for (const Candidate& candidate : kept) {
        std::string error;
        std::optional<engine::CapturedImage> picture = LevelShot::Take(candidate.file.string(), kShotTime, "", error);
        // The optional still counts as filled after its picture is moved out, so the two tests
        // below hold. A level without a picture is reported and left off; the sheet is still
        // composed from the rest, but the result is false.
        if (picture) entries.push_back({Caption(candidate), std::move(*picture)});
        if (!picture) out_ << candidate.file.string() << ": no picture: " << error << "\n";
        ok = ok && picture.has_value();
    }
    const engine::FontAtlas font = engine::FontAtlas::Load(TAVIMO_FONT_DIR);
    std::string error;
    if (!engine::ScreenCapture::WritePng(ContactSheet(font).Compose(entries), (folder_ / kSheet).string(), error)) {
        out_ << error << "\n";
        return false;
    }
    return ok;
}

void CandidateWriter::Finish() {
    std::error_code ec;
    // Takes the files of dropped candidates along; with the error code, a filesystem failure here
    // does not throw.
    fs::remove_all(WorkFolder(), ec);
}

bool CandidateWriter::Write(const fs::path& file, const std::string& text) {
    if (const std::error_code ec = engine::WriteFileAtomically(file, text)) {
        out_ << file.string() << ": cannot write the file: " << ec.message() << "\n";
        return false;
    }
    return true;
}

}  // namespace tavimo
