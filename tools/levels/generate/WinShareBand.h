#pragma once
#include <optional>
#include <string>

namespace tavimo {

// The band of win shares a generated level must fall in, in percent of the decided orders:
// "5-40" keeps levels that 5 % to 40 % of random tap orders win.
class WinShareBand {
public:
    WinShareBand() = default;
    WinShareBand(double lowest, double highest) : lowest_(lowest), highest_(highest) {}

    // "MIN-MAX" in percent from 0 to 100 (a '%' after each number is allowed), MIN at most MAX;
    // empty, with why, otherwise.
    static std::optional<WinShareBand> Parse(const std::string& text, std::string& why);

    // `share` is a fraction of 1.
    bool Holds(double share) const;
    // How many percent `share` lies outside the band; 0 inside.
    double Distance(double share) const;
    // "5 % to 40 %".
    std::string Text() const;
    double Lowest() const { return lowest_; }
    double Highest() const { return highest_; }

private:
    double lowest_ = 5.0;
    double highest_ = 50.0;
};

}  // namespace tavimo
