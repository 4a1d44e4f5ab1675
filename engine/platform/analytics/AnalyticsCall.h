#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// One call the game made to the analytics service, with its arguments as passed.
struct AnalyticsCall {
    static constexpr const char* kGameStarted = "game_started";
    static constexpr const char* kGameFinished = "game_finished";
    static constexpr const char* kCustom = "custom";

    std::string kind;        // one of the three above
    std::string level;       // game_started, game_finished
    bool completed = false;  // game_finished
    float score = 0.0f;      // game_finished
    std::string name;        // custom

    // {"call": kind, then the arguments of that kind}, in a fixed order.
    nlohmann::ordered_json ToJson() const;

    bool operator==(const AnalyticsCall&) const = default;
};

}  // namespace engine
