/*
 * Reads a band of percentages from text and measures win shares against it. Parse cuts the text at
 * the dash and has Percent read both halves; Holds and Distance take shares as fractions of 1 and
 * scale them to percent first.
 */
#include "tools/levels/generate/WinShareBand.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace tavimo {
namespace {

// A percent from 0 to 100, with or without its sign; empty for anything else.
std::optional<double> Percent(std::string text) {
    if (!text.empty() && text.back() == '%') text.pop_back();
    // This runs before strtod, which would also take signs, exponents, hex and "inf". With no
    // minus possible, only the upper limit is left to check.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The end test refuses text that strtod reads only in part: "1.2.3" stops after 1.2.
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value > 100.0) return std::nullopt;
    return value;
}

std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

std::optional<WinShareBand> WinShareBand::Parse(const std::string& text, std::string& why) {
    // The first dash splits, so "5-40-60" leaves "40-60" as the upper half, and Percent refuses
    // its dash.
    const std::size_t dash = text.find('-');
    const std::optional<double> lowest = dash == std::string::npos ? std::nullopt : Percent(text.substr(0, dash));
    const std::optional<double> highest = dash == std::string::npos ? std::nullopt : Percent(text.substr(dash + 1));
    if (!lowest || !highest) {
        why = "'" + text + "' is not a band of win shares MIN-MAX in percent from 0 to 100, such as 5-40";
        return std::nullopt;
    }
    if (*lowest > *highest) {
        why = "the band '" + text + "' starts above its end";
        return std::nullopt;
    }
    return WinShareBand(*lowest, *highest);
}

bool WinShareBand::Holds(double share) const {
    // The shares are ratios of whole counts: a hair of slack keeps 1/3 inside "0-33.3333333".
    const double percent = share * 100.0;
    return percent >= lowest_ - 1e-9 && percent <= highest_ + 1e-9;
}

double WinShareBand::Distance(double share) const {
    const double percent = share * 100.0;
    // For a band of 5 to 40, a share of 0.02 is 5 - 2 = 3 away and a share of 0.5 is 50 - 40 = 10
    // away.
    return percent < lowest_ ? lowest_ - percent : percent > highest_ ? percent - highest_ : 0.0;
}

std::string WinShareBand::Text() const { return Number(lowest_) + " % to " + Number(highest_) + " %"; }

}  // namespace tavimo
