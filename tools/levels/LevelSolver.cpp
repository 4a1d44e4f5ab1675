#include "tools/levels/LevelSolver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

namespace tavimo {
namespace {

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

LevelSolver::LevelSolver(std::string levelFile, SolveLimits limits)
    : levelFile_(std::move(levelFile)), limits_(limits), pins_(PinNames(levelFile_)) {}

SolveReport LevelSolver::Solve() {
    startedAt_ = WallSeconds();
    SolveReport report;
    std::vector<Order> frontier;
    for (const std::string& pin : pins_) frontier.push_back({pin});
    while (!frontier.empty()) {
        const size_t budget = static_cast<size_t>(std::max(0, limits_.maxOrders - report.tried));
        if (budget == 0 || OutOfTime()) return report;
        const bool trimmed = frontier.size() > budget;
        frontier.resize(std::min(frontier.size(), budget));
        const std::vector<PlayOutcome> outcomes = RunAll(frontier);
        std::vector<Order> next;
        for (size_t i = 0; i < frontier.size(); ++i) {
            Record(frontier[i], outcomes[i], report);
            for (Order& child : Expand(frontier[i], outcomes[i])) next.push_back(std::move(child));
        }
        if (!report.firstWin.empty() || trimmed) return report;
        frontier = std::move(next);
    }
    report.exhausted = true;
    return report;
}

// Runs every order, up to `jobs` at a time; the outcomes come back in the orders' order.
std::vector<PlayOutcome> LevelSolver::RunAll(const std::vector<Order>& orders) const {
    std::vector<PlayOutcome> outcomes(orders.size());
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < orders.size(); i = next++)
            outcomes[i] = HeadlessPlay::Run(levelFile_, ScriptFor(orders[i]), Duration(orders[i].size()));
    };
    std::vector<std::thread> threads;
    const size_t jobs = std::clamp<size_t>(static_cast<size_t>(limits_.jobs), 1, orders.size());
    for (size_t j = 0; j < jobs; ++j) threads.emplace_back(worker);
    for (std::thread& thread : threads) thread.join();
    return outcomes;
}

void LevelSolver::Record(const Order& order, const PlayOutcome& outcome, SolveReport& report) {
    ++report.tried;
    if (!outcome.ran && report.error.empty()) report.error = outcome.error;
    if (outcome.lost) ++report.losses;
    if (!outcome.won) return;
    ++report.wins;
    const double playTime = outcome.endTime - outcome.startTime;
    if (!report.shortestWin || playTime < *report.shortestWin) report.shortestWin = playTime;
    if (report.firstWin.empty()) report.firstWin = order;
}

// An undecided order goes on with every pin that is still in the board and pushed in, once
// per board it leaves.
std::vector<LevelSolver::Order> LevelSolver::Expand(const Order& order, const PlayOutcome& outcome) {
    if (!outcome.ran || outcome.pinGone || outcome.won || outcome.lost) return {};
    if (order.size() >= static_cast<size_t>(limits_.maxTaps)) return {};
    if (!seen_.insert({order.size(), outcome.boardHash}).second) return {};
    std::vector<Order> children;
    for (const std::string& pin : pins_) {
        const auto state = outcome.pinStates.find(pin);
        if (state == outcome.pinStates.end() || state->second != "PushedIn") continue;
        children.push_back(order);
        children.back().push_back(pin);
    }
    return children;
}

bool LevelSolver::OutOfTime() const { return WallSeconds() - startedAt_ > limits_.maxSeconds; }

std::string LevelSolver::ScriptFor(const std::vector<std::string>& taps) {
    std::ostringstream out;
    out << "[\n";
    for (size_t i = 0; i < taps.size(); ++i) {
        const std::string timing = i == 0 ? "\"t\": " + nlohmann::json(kFirstTap).dump()
                                          : "\"after\": " + nlohmann::json(kSettle).dump();
        out << "  {\"tap_pin\": " << nlohmann::json(taps[i]).dump() << ", " << timing << "},\n";
    }
    out << "  {\"wait_for\": \"in_game_state:LevelComplete\"}\n]\n";
    return out.str();
}

std::vector<std::string> LevelSolver::PinNames(const std::string& levelFile) {
    std::ifstream in(levelFile);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> names;
    if (!doc.is_object() || !doc.contains("pins") || !doc["pins"].is_array()) return names;
    for (const auto& pin : doc["pins"])
        if (pin.is_object() && pin.value("name", "") != "") names.push_back(pin["name"].get<std::string>());
    return names;
}

}  // namespace tavimo
