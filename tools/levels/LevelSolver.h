#pragma once
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/levels/HeadlessPlay.h"

namespace tavimo {

struct SolveLimits {
    int maxTaps = 8;           // longest order tried
    int maxOrders = 200;       // game runs in all
    double maxSeconds = 600.0; // wall-clock seconds for the level
    int jobs = 1;              // game runs at a time
};

struct SolveReport {
    int tried = 0;
    int wins = 0;
    int losses = 0;
    std::optional<double> shortestWin;   // play time of the quickest win
    std::vector<std::string> firstWin;   // taps of the first winning order found
    bool exhausted = false;              // every order within maxTaps was looked at
    std::string error;                   // why the first run that failed to play failed
};

// Searches the orders in which a level's pins can be tapped by playing the real game: each
// order is one headless run, each tap made once the board has had a bounded wait to come to
// rest. Orders are tried shortest first; a branch ends at a win or a loss, and orders that
// leave the same board after the same number of taps are explored once.
class LevelSolver {
public:
    // Seconds after the level starts of the first tap, and between taps. Every order sees the
    // same waits, so a prefix of an order leaves the board the order's next tap meets.
    static constexpr double kFirstTap = 1.5;
    static constexpr double kSettle = 4.0;

    LevelSolver(std::string levelFile, SolveLimits limits);
    SolveReport Solve();

    // The script that plays `taps`, one action a line, ending with a wait for the clear.
    static std::string ScriptFor(const std::vector<std::string>& taps);
    static double Duration(size_t taps) { return kFirstTap + kSettle * static_cast<double>(taps); }
    // The pin names the level file declares, in file order.
    static std::vector<std::string> PinNames(const std::string& levelFile);

private:
    using Order = std::vector<std::string>;
    std::vector<PlayOutcome> RunAll(const std::vector<Order>& orders) const;
    void Record(const Order& order, const PlayOutcome& outcome, SolveReport& report);
    std::vector<Order> Expand(const Order& order, const PlayOutcome& outcome);
    bool OutOfTime() const;

    std::string levelFile_;
    SolveLimits limits_;
    std::vector<std::string> pins_;
    std::set<std::pair<size_t, std::string>> seen_;  // (taps, board hash) already explored
    double startedAt_ = 0.0;
};

}  // namespace tavimo
