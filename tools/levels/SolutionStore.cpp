/*
 * Decides whether a search's win becomes a level's stored solution, and writes it. Offer reads the
 * stored script first and, with update, replays it to compare the two by taps and then by time.
 * Keeping the stored script is a success too; false means a failed write.
 */
#include "tools/levels/SolutionStore.h"

#include <ostream>

#include "engine/platform/io/AtomicFile.h"
#include "tools/levels/LevelSolver.h"
#include "tools/levels/SolutionReplayer.h"

namespace tavimo {

bool SolutionStore::Offer(const std::string& levelFile, const SolveReport& report, bool update, std::ostream& out) {
    const std::string solution = SolutionReplayer::SolutionPath(levelFile).string();
    const std::optional<std::string> stored = SolutionReplayer::ReadSolution(levelFile);
    if (!stored) {
        if (!Write(solution, report, out)) return false;
        out << levelFile << ": stored " << solution << "\n";
        return true;
    }
    if (!update) {
        out << levelFile << ": kept the stored " << solution << " (--update replaces it with a shorter win)\n";
        return true;
    }
    const PlayOutcome old = SolutionReplayer::Play(levelFile, *stored, HeadlessPlay::kDefaultFps);
    const size_t oldTaps = static_cast<size_t>(SolutionReplayer::TapCount(*stored));
    const double oldTime = old.endTime - old.startTime;
    const size_t newTaps = report.shortestWin.size();
    // Taps decide and time only breaks a tie: against 9 taps in 14 s, 8 taps in 20 s is shorter,
    // 10 taps in 5 s is not. The report must hold a win, as its time is read on a tie.
    const bool shorter = newTaps < oldTaps || (newTaps == oldTaps && *report.shortestWinTime < oldTime);
    // A stored script that no longer wins is replaced even by a longer one.
    if (old.won && !shorter) {
        out << levelFile << ": kept the stored " << solution << ", which wins in " << oldTaps << " tap(s) and "
            << oldTime << " s, no longer than the search's best\n";
        return true;
    }
    if (!Write(solution, report, out)) return false;
    out << levelFile << ": replaced " << solution << " ("
        << (old.won ? "it won in " + std::to_string(oldTaps) + " tap(s)" : std::string("it no longer won")) << ")\n";
    return true;
}

bool SolutionStore::Write(const std::string& solution, const SolveReport& report, std::ostream& out) {
    if (const std::error_code ec = engine::WriteFileAtomically(solution, LevelSolver::ScriptFor(report.shortestWin))) {
        out << solution << ": cannot write the file: " << ec.message() << "\n";
        return false;
    }
    return true;
}

}  // namespace tavimo
