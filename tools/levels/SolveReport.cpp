/*
 * Derives totals and a one-line text from the counters a search fills in, without changing them.
 * Summary casts array indexes back to Undecided, so the enum's values must run from 0 to
 * kUndecidedKinds - 1, with a case in Describe for each.
 */
#include "tools/levels/SolveReport.h"

#include <numeric>
#include <sstream>

namespace tavimo {

int SolveReport::UndecidedCount() const { return std::accumulate(undecided.begin(), undecided.end(), 0); }

std::optional<double> SolveReport::WinShare() const {
    // Undecided orders stay out of the share: 3 wins, 17 losses and 1 undecided give 3 / 20 =
    // 0.15.
    if (wins + losses == 0) return std::nullopt;
    return static_cast<double>(wins) / static_cast<double>(wins + losses);
}

const char* SolveReport::Describe(Undecided why) {
    switch (why) {
        case Undecided::NotCleared: return "left balls on the board";
        case Undecided::PinGone: return "tapped a pin that had left the board";
        case Undecided::DidNotPlay: return "did not play";
    }
    return "";
}

std::string SolveReport::Summary() const {
    std::ostringstream out;
    out << tried << " order(s) of " << tapsPerOrder << " tap(s) tried, " << wins << " win, " << losses << " lose, " << UndecidedCount()
        << " undecided";
    // The first kind printed opens the bracket; later ones follow a comma.
    const char* separator = " (";
    for (int i = 0; i < kUndecidedKinds; ++i) {
        if (undecided[static_cast<size_t>(i)] == 0) continue;
        out << separator << undecided[static_cast<size_t>(i)] << " " << Describe(static_cast<Undecided>(i));
        separator = ", ";
    }
    if (UndecidedCount() > 0) out << ")";
    if (notTried > 0) out << "; " << notTried << " not tried (the time limit)";
    return out.str();
}

}  // namespace tavimo
