/*
 * Searches a level's tap orders for wins by playing each one in the real game. Taps lists the
 * pulls, Orders makes the distinct orders of them, and Solve hands these in batches to RunAll,
 * whose threads each play one order at a time. Record then adds the outcomes to the report one by
 * one on the calling thread, so the report needs no lock.
 */
#include "tools/levels/LevelSolver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

namespace tavimo {
namespace {

double WallSeconds() {
    using namespace std::chrono;
    // A steady clock has no meaningful zero, so only differences between two readings count;
    // changes to the system time do not affect them.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// How many pulls a dropper's pin has: one per batch still queued after the start, and the
// last one that lets the final batch go.
int PullsOf(const DropperData& dropper) { return dropper.releases - (dropper.spawnOnStart ? 1 : 0) + 1; }

// Distinct orders of a multiset, counted without overflow past `cap`.
double OrderCount(const std::vector<std::string>& taps) {
    // Equal taps must stand side by side, as each group is divided by its own repeats. For a, a, b
    // the count goes 1 * 1/1, 1 * 2/2, 1 * 3/1 = 3.
    double count = 1.0;
    size_t placed = 0;
    for (size_t i = 0; i < taps.size();) {
        size_t j = i;
        while (j < taps.size() && taps[j] == taps[i]) ++j;
        for (size_t k = 1; k <= j - i; ++k) count = count * static_cast<double>(++placed) / static_cast<double>(k);
        i = j;
    }
    return count;
}

}  // namespace

LevelSolver::LevelSolver(std::string levelFile, const LevelData& level, SolveLimits limits,
                         std::optional<std::int32_t> seed)
    : levelFile_(std::move(levelFile)), taps_(Taps(level)), limits_(limits), seed_(seed) {}

std::vector<std::string> LevelSolver::Taps(const LevelData& level) {
    std::vector<std::string> taps;
    std::set<std::string> heldDroppers;
    for (const PinData& pin : level.pins) {
        int pulls = 1;
        // A dropper held by several pins lets its batches go through the first of them.
        for (const DropperData& dropper : level.droppers)
            if (dropper.name == pin.dropper && heldDroppers.insert(dropper.name).second) pulls = PullsOf(dropper);
        // A dropper with 3 releases and spawnOnStart gives its first pin 3 - 1 + 1 = 3 taps, or 4
        // without it. Further pins on that dropper, and pins without one, give a single tap.
        taps.insert(taps.end(), static_cast<size_t>(pulls), pin.name);
    }
    return taps;
}

std::vector<std::vector<std::string>> LevelSolver::Orders(std::vector<std::string> taps, int limit) {
    // next_permutation stops after the last sorted order, so starting from unsorted taps would
    // miss some. Sorting also puts equal taps together for OrderCount.
    std::sort(taps.begin(), taps.end());
    std::vector<Order> orders;
    if (taps.empty()) return orders;
    if (OrderCount(taps) <= static_cast<double>(limit)) {
        do orders.push_back(taps);
        while (std::next_permutation(taps.begin(), taps.end()));
        return orders;
    }
    std::mt19937 draw(20261224u);
    std::set<Order> drawn;
    // This ends because there are more distinct orders than `limit` here; the set throws out
    // repeated draws.
    while (static_cast<int>(orders.size()) < limit) {
        std::shuffle(taps.begin(), taps.end(), draw);
        if (drawn.insert(taps).second) orders.push_back(taps);
    }
    return orders;
}

SolveReport LevelSolver::Solve() {
    startedAt_ = WallSeconds();
    SolveReport report;
    report.tapsPerOrder = static_cast<int>(taps_.size());
    report.possibleOrders = OrderCount(taps_);
    report.sampled = report.possibleOrders > static_cast<double>(limits_.maxOrders);
    report.runLimit = kRunLimit;
    std::vector<Order> orders = Orders(taps_, limits_.maxOrders);
    // Orders run in batches, so the wall-clock limit can stop the search between them.
    const size_t batch = static_cast<size_t>(std::max(1, limits_.jobs)) * 4;
    // With 2 jobs a batch is 8 orders. The time is checked only before a batch, so one under way
    // runs to its end and may overshoot the limit.
    for (size_t first = 0; first < orders.size(); first += batch) {
        if (OutOfTime()) {
            report.notTried = static_cast<int>(orders.size() - first);
            return report;
        }
        const std::vector<Order> some(orders.begin() + static_cast<long>(first),
                                      orders.begin() + static_cast<long>(std::min(orders.size(), first + batch)));
        const std::vector<PlayOutcome> outcomes = RunAll(some);
        for (size_t i = 0; i < some.size(); ++i) Record(some[i], outcomes[i], report);
    }
    report.exhausted = report.possibleOrders <= static_cast<double>(limits_.maxOrders);
    return report;
}

// Runs every order, up to `jobs` at a time; the outcomes come back in the orders' order.
std::vector<PlayOutcome> LevelSolver::RunAll(const std::vector<Order>& orders) const {
    std::vector<PlayOutcome> outcomes(orders.size());
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // Each thread takes the next free index and writes only to that slot of the presized
        // vector, so no lock is needed. For 3 taps the last comes at 9.5 s, and the run may last
        // until 69.5 s.
        for (size_t i = next++; i < orders.size(); i = next++)
            outcomes[i] = HeadlessPlay::Run(levelFile_, ScriptFor(orders[i]), TapTime(orders[i].size() - 1) + kRunLimit,
                                            HeadlessPlay::kDefaultFps, HeadlessPlay::Ending::WhenStill, seed_);
    };
    std::vector<std::thread> threads;
    // Solve passes no empty batch, which keeps the upper bound at 1 or more, as clamp requires.
    const size_t jobs = std::clamp<size_t>(static_cast<size_t>(limits_.jobs), 1, orders.size());
    for (size_t j = 0; j < jobs; ++j) threads.emplace_back(worker);
    for (std::thread& thread : threads) thread.join();
    return outcomes;
}

void LevelSolver::Record(const Order& order, const PlayOutcome& outcome, SolveReport& report) const {
    ++report.tried;
    // A loss is judged before a missing pin, so an order that lost counts as a loss even if a
    // later tap found its pin gone.
    if (!outcome.ran) {
        if (report.error.empty()) report.error = outcome.error;
        report.Count(SolveReport::Undecided::DidNotPlay);
    } else if (outcome.lost) {
        ++report.losses;
    } else if (outcome.pinGone) {
        report.Count(SolveReport::Undecided::PinGone);
    } else if (!outcome.won) {
        report.Count(outcome.atRest ? SolveReport::Undecided::AtRest : SolveReport::Undecided::StillMoving);
    }
    if (outcome.ran) report.firstTaps.insert(order.front());
    if (!outcome.won) return;
    ++report.wins;
    report.winningFirstTaps.insert(order.front());
    // The taps made before the clear are the win; any after it met the finished level. Script
    // times are game times from the program's start.
    size_t taps = 0;
    while (taps < order.size() && TapTime(taps) < outcome.endTime) ++taps;
    // With an endTime of 7.0, the taps at 1.5 and 5.5 count and the one at 9.5 does not, so the
    // win has 2 taps. Fewer taps beat a shorter play time, which only breaks ties.
    const double playTime = outcome.endTime - outcome.startTime;
    const bool shorter = report.shortestWin.empty() || taps < report.shortestWin.size() ||
                         (taps == report.shortestWin.size() && playTime < *report.shortestWinTime);
    if (!shorter) return;
    report.shortestWin.assign(order.begin(), order.begin() + static_cast<long>(taps));
    report.shortestWinTime = playTime;
}

bool LevelSolver::OutOfTime() const { return WallSeconds() - startedAt_ > limits_.maxSeconds; }

std::string LevelSolver::ScriptFor(const std::vector<std::string>& taps) {
    std::ostringstream out;
    out << "[\n";
    for (size_t i = 0; i < taps.size(); ++i) {
        // The first tap has an absolute time and each later one a wait after the previous, giving
        // 1.5, 5.5, 9.5 and so on. TapTime must follow the same scheme, since Record uses it to
        // count the taps before a clear.
        const std::string timing = i == 0 ? "\"t\": " + nlohmann::json(kFirstTap).dump()
                                          : "\"after\": " + nlohmann::json(kSettle).dump();
        out << "  {\"tap_pin\": " << nlohmann::json(taps[i]).dump() << ", " << timing << "},\n";
    }
    out << "  {\"wait_for\": \"in_game_state:LevelComplete\"}\n]\n";
    return out.str();
}

}  // namespace tavimo
