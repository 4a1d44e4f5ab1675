/*
 * Turns the counts of a search over tap orders into text and a share of wins. Summary builds its
 * line from the totals, with UndecidedCount and Describe supplying the undecided part, while
 * WinShare and Percent are left for callers to combine.
 */
#include "tools/levels/SolveReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <sstream>

namespace tavimo {
namespace {

std::string Fixed(double value, const char* format) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

int SolveReport::UndecidedCount() const { return std::accumulate(undecided.begin(), undecided.end(), 0); }

std::optional<double> SolveReport::WinShare() const {
    // Undecided orders are left out of the share: 30 wins, 10 losses and 60 undecided give 0.75.
    if (wins + losses == 0) return std::nullopt;
    return static_cast<double>(wins) / static_cast<double>(wins + losses);
}

std::string SolveReport::Describe(Undecided why) const {
    switch (why) {
        case Undecided::AtRest: return "came to rest with balls on the board";
        case Undecided::StillMoving: return "still moving " + Fixed(runLimit, "%g") + " s after the last tap";
        case Undecided::PinGone: return "tapped a pin that had left the board";
        case Undecided::DidNotPlay: return "did not play";
    }
    return "";
}

std::string SolveReport::Percent(double share) {
    // Must come before the logarithm below, which has no finite value for 0.
    if (share <= 0.0) return "0 %";
    if (share >= 1.0) return "100 %";
    // Worked values: 50 takes 0 decimals, 5 takes 1 (5.0 %), 0.4 takes 2 (0.40 %), and 99.96
    // climbs to 2, as 0 or 1 would round it to 100.
    const double percent = 100.0 * share;
    // Two significant digits below 10 %, so that one win in hundreds shows as what it is.
    int decimals = std::max(0, 1 - static_cast<int>(std::floor(std::log10(percent))));
    // 99.6 % is not a level every order wins: as many decimals as it takes to show that.
    while (decimals < 6 && std::round(percent * std::pow(10.0, decimals)) >= 100.0 * std::pow(10.0, decimals)) ++decimals;
    char text[32];
    std::snprintf(text, sizeof text, "%.*f %%", decimals, percent);
    return text;
}

std::string SolveReport::Summary() const {
    std::ostringstream out;
    out << tried << " order(s) of " << tapsPerOrder << " tap(s) tried";
    if (sampled) out << " (a fixed sample of the " << Fixed(possibleOrders, "%.0f") << ")";
    out << ", " << wins << " win, " << losses << " lose, " << UndecidedCount() << " undecided";
    // The first kind with a count opens the bracket and later ones follow a comma; the bracket is
    // closed below only if the total shows that one was opened.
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
