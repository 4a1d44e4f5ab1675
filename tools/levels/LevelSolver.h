#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelData.h"
#include "tools/levels/HeadlessPlay.h"
#include "tools/levels/SolveReport.h"

namespace tavimo {

struct SolveLimits {
    int maxOrders = 10000;      // game runs in all: every order up to this many, else a fixed sample
    double maxSeconds = 600.0;  // wall-clock seconds for the level
    int jobs = 1;               // game runs at a time
};

// Explores the orders in which a level's pins can be tapped by playing the real game, one
// headless run per order, each tap made once the board has had a fixed wait to come to
// rest. After the last tap a run goes on until the level is won or lost or the board is at
// rest (the game's --until-still), or else until kRunLimit. An order taps every pin as often as the pin can be pulled (a plain pin once, a
// dropper's pin once per batch it lets go), so an order is a whole game: it wins, loses,
// or is left undecided. When a level has no more orders than the limit, every one is
// played and the share of wins is exact; otherwise a fixed sample of them is, so the
// figures repeat from run to run.
class LevelSolver {
public:
    // Game seconds of the first tap, and between taps.
    static constexpr double kFirstTap = 1.5;
    static constexpr double kSettle = 4.0;
    // Game seconds a run may go on after its last tap while the board still moves; far
    // longer than any shipped board takes to settle, so that a board it stops is one that
    // keeps moving (a belt or a ramp that never lets its balls rest).
    static constexpr double kRunLimit = 60.0;

    // With a `seed`, every order plays the board that seed deals (a later pass's deal).
    LevelSolver(std::string levelFile, const LevelData& level, SolveLimits limits,
                std::optional<std::int32_t> seed = std::nullopt);
    SolveReport Solve();

    // Every pin as often as it can be pulled, in file order.
    static std::vector<std::string> Taps(const LevelData& level);
    // The orders explored: all distinct orders of `taps` when there are at most `limit`,
    // else `limit` distinct ones drawn with a fixed seed.
    static std::vector<std::vector<std::string>> Orders(std::vector<std::string> taps, int limit);
    // The script that plays `taps`, one action a line, ending with a wait for the clear.
    static std::string ScriptFor(const std::vector<std::string>& taps);
    static double TapTime(size_t tap) { return kFirstTap + kSettle * static_cast<double>(tap); }

private:
    using Order = std::vector<std::string>;
    std::vector<PlayOutcome> RunAll(const std::vector<Order>& orders) const;
    void Record(const Order& order, const PlayOutcome& outcome, SolveReport& report) const;
    bool OutOfTime() const;

    std::string levelFile_;
    std::vector<std::string> taps_;
    SolveLimits limits_;
    std::optional<std::int32_t> seed_;
    double startedAt_ = 0.0;
};

}  // namespace tavimo
