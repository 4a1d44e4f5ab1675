#pragma once
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavimo {

// What a search of a level's tap orders found. Every order tried ends one way: it wins, it
// loses, or it is left undecided for one of the reasons below.
struct SolveReport {
    enum class Undecided {
        AtRest,       // every tap made and the board came to rest with balls still on it
        StillMoving,  // every tap made, and balls still moving when the run's limit came
        PinGone,      // a tap named a pin that had already left the board
        DidNotPlay,   // the game did not run (see `error`)
    };
    static constexpr int kUndecidedKinds = 4;

    int tapsPerOrder = 0;                  // taps in one whole order
    double possibleOrders = 0.0;           // distinct whole orders the level has
    int tried = 0;
    int wins = 0;
    int losses = 0;
    std::array<int, kUndecidedKinds> undecided{};
    int notTried = 0;                      // orders the limits kept from running
    bool sampled = false;                  // more orders than the limit: a fixed sample was played
    double runLimit = 0.0;                 // game seconds a run may go on after its last tap
    std::set<std::string> firstTaps;       // the pins that orders which played began with
    std::set<std::string> winningFirstTaps;  // those of them that some winning order began with
    std::vector<std::string> shortestWin;  // fewest taps, then quickest
    std::optional<double> shortestWinTime; // its play time, in game seconds
    bool exhausted = false;                // every order within the tap limit was looked at
    std::string error;                     // why the first run that failed to play failed

    void Count(Undecided why) { ++undecided[static_cast<size_t>(why)]; }
    int UndecidedCount() const;
    // Wins among the orders that came to an end; empty when none did.
    std::optional<double> WinShare() const;
    // "21 order(s) of 4 tap(s) tried, 3 win, 17 lose, 1 undecided (1 came to rest with balls on the
    // board)", with "; N not tried (the time limit)" when the limit stopped the search.
    std::string Summary() const;
    std::string Describe(Undecided why) const;
    // A share as a percentage that keeps its precision: whole percents from 10 %, two
    // significant digits below ("8.3 %", "0.24 %"), and never "100 %" or "0 %" unless exact.
    static std::string Percent(double share);
};

}  // namespace tavimo
