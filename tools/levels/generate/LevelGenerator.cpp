/*
 * Carries one generate command from its options to an exit code. The output folder and the ideas
 * are checked first, before a writer or a search exists. The writer must be prepared before the
 * search is built, since the search works in the writer's folder. What the search returns then
 * passes through Keep, and the same list feeds the index and the sheet. Failed writes are gathered
 * in one flag, so the later steps and the closing figures still run.
 */
#include "tools/levels/generate/LevelGenerator.h"

#include <iomanip>
#include <ostream>

#include "tools/levels/generate/CandidateWriter.h"

namespace tavimo {

int LevelGenerator::Run(const GenerateOptions& options, std::ostream& out) {
    if (const std::string refusal = CandidateWriter::Refusal(options.out); !refusal.empty()) {
        out << refusal << "\n";
        return 1;
    }
    if (CandidateSearch::Holding(options.ideas).empty()) {
        out << "generate: rings, zigzags and ramps hold no balls; name at least one of cups, funnels, ledges, "
               "chambers, "
               "snails or droppers\n";
        return 1;
    }
    CandidateWriter writer(options.out, out);
    if (!writer.Prepare()) return 1;
    CandidateSearch search(options, writer.WorkFolder(), out);
    std::vector<Candidate> kept = search.Run();
    bool ok = true;
    // Keep stands to the left of && so that it runs for every candidate, even after an earlier one
    // has failed; the failure still sticks in ok.
    for (Candidate& candidate : kept) ok = writer.Keep(candidate) && ok;
    writer.Finish();
    ok = writer.WriteIndex(kept, options, search.Tally()) && ok;
    ok = writer.WriteSheet(kept) && ok;
    const CandidateSearch::Figures& figures = search.Tally();
    out << "generate: kept " << kept.size() << " of " << options.count << " candidate(s) in " << figures.attempts
        << " attempt(s), " << std::fixed << std::setprecision(1) << figures.seconds << std::defaultfloat << " s, in "
        << options.out << "\n";
    if (static_cast<int>(kept.size()) < options.count) {
        SayShort(options, static_cast<int>(kept.size()), figures, out);
        return 1;
    }
    return ok ? 0 : 1;
}

void LevelGenerator::SayShort(const GenerateOptions& options, int kept, const CandidateSearch::Figures& figures,
                              std::ostream& out) {
    out << "generate: stopped short of " << options.count << " candidate(s) with " << kept << ": "
        << (figures.outOfTime ? "--max-seconds " : "--attempts ") << "ran out; ";
    // Only lowestShare is tested, yet all three shares are dereferenced: whoever fills the figures
    // has to set the highest and the nearest whenever the lowest is set.
    if (figures.lowestShare)
        out << "the levels played through won " << SolveReport::Percent(*figures.lowestShare) << " to "
            << SolveReport::Percent(*figures.highestShare) << " of their orders (the nearest "
            << SolveReport::Percent(*figures.nearestShare) << "), against the band of " << options.band.Text() << "\n";
    else
        out << "no level was played through, so no win share was reached against the band of " << options.band.Text()
            << "\n";
    for (const auto& [why, count] : figures.dropped) out << "generate: " << count << " attempt(s): " << why << "\n";
}

}  // namespace tavimo
