/*
 * Tries one seeded attempt after another until enough levels are kept or the attempts or the time
 * run out. An attempt draws blocks, lays them out, colours and bakes them, checks the text, has
 * the solver play its tap orders and replays the stored win; the first stage that refuses ends it.
 * The blocks are changed in place on the way, so the final totals see the adjusted ball counts.
 * Run, Judge and Drop share one tally that nothing resets, so one object serves one search.
 */
#include "tools/levels/generate/CandidateSearch.h"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <sstream>

#include "engine/platform/io/AtomicFile.h"
#include "tools/levels/LevelSolver.h"
#include "tools/levels/SolutionReplayer.h"
#include "tools/levels/SolutionStore.h"
#include "tools/levels/generate/BlockPlacer.h"
#include "tools/levels/generate/BlockShapes.h"
#include "tools/levels/generate/CandidateBuilder.h"
#include "tools/levels/generate/CandidateCheck.h"
#include "tools/levels/generate/ColourDealer.h"

namespace tavimo {
namespace {

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Distinct orders of the level's taps (a dropper's pin appears once per batch).
double Orders(const LevelData& level) {
    std::vector<std::string> taps = LevelSolver::Taps(level);
    std::sort(taps.begin(), taps.end());
    // Grows a multinomial count tap by tap: each group of equal taps multiplies it by the ways to
    // spread that group among the taps placed so far. Taps A, A, B give 1/1, 2/2 and 3/1, so 3
    // orders. No taps give 1, and a double holds counts that would overflow an integer.
    double count = 1.0;
    for (std::size_t i = 0, placed = 0; i < taps.size();) {
        std::size_t same = 0;
        for (const std::string& tap = taps[i]; i < taps.size() && taps[i] == tap; ++i) ++same;
        for (std::size_t k = 1; k <= same; ++k) count = count * static_cast<double>(++placed) / static_cast<double>(k);
    }
    return count;
}

std::string IdeasText(const std::vector<BlockIdea>& ideas) {
    std::string text;
    for (const BlockIdea idea : ideas) text += (text.empty() ? "" : ", ") + BlockIdeas::Name(idea);
    return text;
}

// Each attempt's dice: the seed and the attempt's number mixed, so attempts do not share draws.
std::uint32_t AttemptSeed(std::uint32_t seed, int attempt) {
    // Unsigned arithmetic wraps by definition. Another formula or constant would change the levels
    // a given seed yields.
    return seed * 2654435761u ^ (static_cast<std::uint32_t>(attempt) * 40503u + 0x9e3779b9u);
}

}  // namespace

CandidateSearch::CandidateSearch(const GenerateOptions& options, std::filesystem::path workFolder, std::ostream& out)
    : options_(options), workFolder_(std::move(workFolder)), out_(out) {}

std::vector<BlockIdea> CandidateSearch::Holding(const std::vector<BlockIdea>& ideas) {
    std::vector<BlockIdea> holding;
    for (const BlockIdea idea : ideas.empty() ? BlockIdeas::All() : ideas)
        if (BlockIdeas::Holds(idea)) holding.push_back(idea);
    return holding;
}

std::vector<BlockIdea> CandidateSearch::Passing(const std::vector<BlockIdea>& ideas) {
    std::vector<BlockIdea> passing;
    for (const BlockIdea idea : ideas.empty() ? BlockIdeas::All() : ideas)
        if (!BlockIdeas::Holds(idea)) passing.push_back(idea);
    return passing;
}

std::string CandidateSearch::NameOf(std::uint32_t seed, int kept) {
    std::ostringstream name;
    name << "gen-" << seed << "-" << (kept < 10 ? "0" : "") << kept;
    return name.str();
}

std::vector<Candidate> CandidateSearch::Run() {
    const double start = WallSeconds();
    std::vector<Candidate> kept;
    while (static_cast<int>(kept.size()) < options_.count && figures_.attempts < options_.attempts) {
        // The time is looked at between attempts only, so one under way runs to its end and the
        // search may pass the limit by that much.
        if (WallSeconds() - start > options_.maxSeconds) {
            figures_.outOfTime = true;
            break;
        }
        ++figures_.attempts;
        // The name's number comes from the levels kept, not from the attempt: a dropped attempt
        // leaves its number to the next, so kept names run without gaps.
        if (std::optional<Candidate> candidate = Attempt(figures_.attempts, static_cast<int>(kept.size()) + 1))
            kept.push_back(std::move(*candidate));
    }
    figures_.seconds = WallSeconds() - start;
    return kept;
}

std::optional<Candidate> CandidateSearch::Attempt(int attempt, int kept) {
    GeneratorDraw draw(AttemptSeed(options_.seed, attempt));
    Candidate candidate;
    candidate.name = NameOf(options_.seed, kept);
    candidate.attempt = attempt;
    std::vector<BuildingBlock> blocks = DrawBlocks(draw);
    // Leaves the log line open; Drop or the closing summary ends it.
    out_ << "attempt " << attempt << " (" << IdeasText([&] {
        std::vector<BlockIdea> ideas;
        for (const BuildingBlock& b : blocks) ideas.push_back(b.idea);
        return ideas;
    }()) << "): ";
    const std::string text = Build(candidate.name, draw, blocks);
    if (text.empty()) return std::nullopt;
    std::optional<LevelData> level;
    if (const std::vector<LevelFileProblem> problems = CandidateCheck::Problems(text, &level); !problems.empty()) {
        Drop("refused by the checks", problems.front().Format(candidate.name));
        return std::nullopt;
    }
    // Counting needs only the list of taps, so it turns a level away before the solver plays its
    // orders.
    if (const double orders = Orders(*level); orders > options_.limits.maxOrders) {
        Drop("more tap orders than --max-orders, so no exact win share");
        return std::nullopt;
    } else if (orders < options_.minOrders) {
        Drop("fewer tap orders than --min-orders");
        return std::nullopt;
    }
    candidate.file = workFolder_ / (candidate.name + ".json");
    // A dropped attempt's work files stay behind and the next attempt takes the same name, so an
    // earlier level's solution may lie at this path.
    std::filesystem::remove(SolutionReplayer::SolutionPath(candidate.file));
    if (const std::error_code ec = engine::WriteFileAtomically(candidate.file, text)) {
        Drop("cannot write the work file", candidate.file.string() + ": " + ec.message());
        return std::nullopt;
    }
    candidate.report = LevelSolver(candidate.file.string(), *level, options_.limits).Solve();
    std::string summary = candidate.report.Summary();
    if (const std::optional<double> share = candidate.report.WinShare())
        summary += ", " + SolveReport::Percent(*share) + " win";
    if (const std::string refusal = Judge(candidate.report); !refusal.empty()) {
        Drop(refusal, summary + (candidate.report.error.empty() ? "" : "; " + candidate.report.error));
        return std::nullopt;
    }
    // The win is stored and played once more, as `solve` and `replay` would.
    std::ostringstream quiet;
    // A failed store skips the replay, and `quiet` collects the output of both as the detail for
    // Drop.
    if (!SolutionStore::Offer(candidate.file.string(), candidate.report, false, quiet) ||
        !SolutionReplayer::Replay(candidate.file.string(), quiet)) {
        Drop("its stored win did not replay", quiet.str());
        return std::nullopt;
    }
    for (const BuildingBlock& block : blocks) {
        candidate.ideas.push_back(block.idea);
        // A dropper's balls come on top of the placed ones: 6 placed and 2 releases of 3 count as
        // 12.
        candidate.balls += block.balls + (block.dropper ? block.dropper->releases * block.dropper->ballsPerRelease : 0);
        candidate.pins += block.pin ? 1 : 0;
    }
    out_ << summary << ": kept as " << candidate.name << "\n";
    return candidate;
}

std::vector<BuildingBlock> CandidateSearch::DrawBlocks(GeneratorDraw& draw) const {
    const std::vector<BlockIdea> holding = Holding(options_.ideas);
    const std::vector<BlockIdea> passing = Passing(options_.ideas);
    std::vector<BlockIdea> ideas;
    // This many holding blocks are made. With 4 pins, two named holding ideas get a block each and
    // two more are picked from them; with 3 pins, a fourth named idea is left out. The order of
    // draws is part of the result: a draw added or moved changes what a seed gives.
    const int pins = draw.Whole(options_.minPins, options_.maxPins);
    // Every idea named gets a block while there are pins for it; the rest are drawn.
    for (const BlockIdea idea : holding)
        if (!options_.ideas.empty() && static_cast<int>(ideas.size()) < pins) ideas.push_back(idea);
    while (static_cast<int>(ideas.size()) < pins) ideas.push_back(draw.Pick(holding));
    if (!passing.empty()) {
        // With no ideas named, 0 or 1 passing block joins; with names, 1 or 2, taken from the
        // named passing ideas in turn. If one is named and two are due, the second is picked from
        // that same list.
        const int passes = draw.Whole(options_.ideas.empty() ? 0 : 1, options_.ideas.empty() ? 1 : 2);
        for (int i = 0; i < passes; ++i)
            ideas.push_back(i < static_cast<int>(passing.size()) && !options_.ideas.empty()
                                ? passing[static_cast<std::size_t>(i)]
                                : draw.Pick(passing));
    }
    draw.Shuffle(ideas);
    std::vector<BuildingBlock> blocks;
    for (const BlockIdea idea : ideas) {
        BuildingBlock block = BlockShapes::Make(idea, draw);
        blocks.push_back(draw.Chance(0.5) ? block.Mirrored() : block);
    }
    return blocks;
}

std::string CandidateSearch::Build(const std::string& name, GeneratorDraw& draw, std::vector<BuildingBlock>& blocks) {
    std::string why;
    if (!BlockPlacer(draw).Place(blocks, why)) {
        Drop("the blocks found no layout", why);
        return "";
    }
    // Has to come before Deal, which lays out a third of the total, rounded down, as triples: 13
    // balls would give 4 triples, so 12 colours for 13 spots.
    if (!ColourDealer::MakeTriples(blocks)) {
        Drop("the placed balls make no whole triples");
        return "";
    }
    CandidateBuilder::Colours colours;
    // Deal fills ballTypes with the colours it used, fewer than three when there are fewer than
    // three triples: 6 balls give types 0 and 1, and the loop below adds 2.
    colours.perBlock = ColourDealer(draw).Deal(blocks, colours.ballTypes);
    // A dropper's batches are dealt from the level's types: at least three colours of them.
    for (std::int32_t type = 0; colours.ballTypes.size() < static_cast<std::size_t>(ColourDealer::kFewestColours);
         ++type)
        if (std::find(colours.ballTypes.begin(), colours.ballTypes.end(), type) == colours.ballTypes.end())
            colours.ballTypes.push_back(type);
    colours.seed = draw.Seed();
    std::vector<LevelFileProblem> problems;
    const std::string text = CandidateBuilder::Baked(CandidateBuilder::Authored(name, blocks, colours), problems);
    if (text.empty()) Drop("the file does not read", problems.empty() ? "" : problems.front().Format(name));
    return text;
}

std::string CandidateSearch::Judge(const SolveReport& report) {
    const std::optional<double> share = report.WinShare();
    // Only a level played through to the end has an exact share. The figures also take in levels
    // refused further down, so they show how near the search came to the band.
    const bool whole = report.error.empty() && report.exhausted && report.notTried == 0 && report.UndecidedCount() == 0;
    if (whole && share) {
        figures_.lowestShare = std::min(figures_.lowestShare.value_or(*share), *share);
        figures_.highestShare = std::max(figures_.highestShare.value_or(*share), *share);
        if (!figures_.nearestShare || options_.band.Distance(*share) < options_.band.Distance(*figures_.nearestShare))
            figures_.nearestShare = share;
    }
    if (!report.error.empty()) return "a run did not play";
    if (!report.exhausted || report.notTried > 0) return "not every order was played";
    if (report.UndecidedCount() > 0) return "some orders leave balls on the board";
    if (report.wins == 0) return "no order wins";
    // A level that every order wins is refused here even if the band would take its share.
    if (report.losses == 0) return "no order loses";
    if (!options_.band.Holds(*share)) return "its win share lies outside " + options_.band.Text();
    return "";
}

// `kind` is the tally's key: text that differs from level to level belongs in `detail`, or each
// drop would get a count of its own.
void CandidateSearch::Drop(const std::string& kind, const std::string& detail) {
    out_ << kind << (detail.empty() ? "" : ": " + detail) << "\n";
    ++figures_.dropped[kind];
}

}  // namespace tavimo
