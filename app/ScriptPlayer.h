#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Script.h"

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

    // Performs the actions due by `frameTime`. Throws ScriptError "line N: reason" when an
    // action names something the game does not show.
    void BeforeFrame(double frameTime);
    void OnEvent(const nlohmann::ordered_json& line);
    // Done once the last action has been played and a button it pressed has acted.
    bool IsDone() const;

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
    void EndWait(const nlohmann::ordered_json& line);
    [[noreturn]] void Fail(const ScriptAction& action, const std::string& reason) const;

    Script script_;
    engine::Scene& scene_;
    size_t next_ = 0;
    double lastDone_ = 0.0;     // game time the previous action completed
    bool waiting_ = false;      // a wait_for is pending
    std::vector<nlohmann::ordered_json> sincePrevious_;  // events since the previous action
    bool releasePending_ = false;
    double settleUntil_ = 0.0;  // game time by which the last pressed button has acted
    float releaseX_ = 0.0f;
    float releaseY_ = 0.0f;
    std::map<int, glm::vec2> fingersDown_;  // by id, where each went down
};

}  // namespace tavimo
