#pragma once
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/run/Script.h"

namespace engine {
class Scene;
}

namespace tavimo {

// Plays a script into a running game as a person would: taps go through the same input
// path as the mouse or a finger, buttons are pressed, fields typed into. Before each frame
// the runner tells it the game time that frame will have; every event line written is
// shown to it, for wait_for.
class ScriptPlayer {
public:
    ScriptPlayer(Script script, engine::Scene& scene);

    // Performs the actions due by `frameTime`. Throws ScriptError "FILE:LINE: reason" when an
    // action names something the game does not show.
    void BeforeFrame(double frameTime);
    void OnEvent(const nlohmann::ordered_json& line);
    // Done once the last action has been played and a button it pressed has acted.
    bool IsDone() const;
    // Nothing left but waits for events: the script will act on the game no more.
    bool OnlyWaitsLeft() const;
    // More actions at the end, for a player that decides as the game goes (autoplay).
    void Append(std::vector<ScriptAction> actions);
    // The first action not yet done, or nullptr when all are.
    const ScriptAction* Pending() const { return actions_.empty() ? nullptr : &actions_.front(); }

    // "ev" or "ev:value", where value is that of one of the event's naming fields (state,
    // name, call, preset, op or idx). Public for tests.
    static bool Matches(const std::string& pattern, const nlohmann::ordered_json& line);

private:
    void Perform(const ScriptAction& action, double frameTime);
    void TapAt(float x, float y);
    void TapPin(const ScriptAction& action);
    glm::vec2 PinScreenPoint(const ScriptAction& action) const;
    void FingerDown(const ScriptAction& action);
    void FingerUp(const ScriptAction& action);
    void PressButton(const ScriptAction& action);
    void TypeInto(const ScriptAction& action);
    void EndWait(double at);
    [[noreturn]] void Fail(const ScriptAction& action, const std::string& reason) const;

    // The actions still to do, the next one first. A deque: actions appended while one is
    // performed leave it where it is.
    std::deque<ScriptAction> actions_;
    engine::Scene& scene_;
    double lastDone_ = 0.0;     // game time the previous action completed
    bool waiting_ = false;      // a wait_for is pending
    // Events since the previous action, with the game time each was written at.
    std::vector<std::pair<nlohmann::ordered_json, double>> sincePrevious_;
    bool releasePending_ = false;
    double settleUntil_ = 0.0;  // game time by which the last pressed button has acted
    float releaseX_ = 0.0f;
    float releaseY_ = 0.0f;
    std::map<int, glm::vec2> fingersDown_;  // by id, where each went down
};

}  // namespace tavimo
