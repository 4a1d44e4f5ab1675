#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/io/JsonLimits.h"

namespace tavimo {

// A tester's script: a JSON array of actions, each due at a game time ("t") or a number of
// seconds after the previous one ("after", 0 when neither is given).
//   {"tap_pin": "name"}            tap the screen point of that pin's tap target
//   {"tap": [x, y]}                tap a screen point, in pixels from the bottom left
//   {"button": "NextLevel"}        press the interface button of that name
//   {"type": ["DevInputField", "12"]}  type into a named text field and submit
//   {"wait_for": "game_state:LevelComplete"}  wait until an event line matches
//   {"finger_down": {"id": 1, "at": [x, y]}}  put a finger down and hold it, at a point
//   {"finger_down": {"id": 1, "pin": "name"}}   ... or on that pin's tap target
//   {"finger_up": 1}               lift that finger where it is
// A script with fingers in it plays as on a touch screen, where several fingers can be down.
struct ScriptAction {
    enum class Kind { TapPin, Tap, Button, Type, WaitFor, FingerDown, FingerUp };
    Kind kind = Kind::Tap;
    std::optional<double> at;  // absolute game time
    double after = 0.0;        // delay after the previous action
    std::string name;          // pin, button or field name; the event pattern of wait_for
    std::string text;          // typed text
    glm::vec2 point{0.0f};     // screen point of a tap or a finger
    int finger = 0;            // id of the finger put down or lifted
    int line = 0;              // line of the action in the file, for messages
    std::string file;          // the script it comes from, for messages

    // "FILE:LINE", where the action stands.
    std::string Where() const { return file + ":" + std::to_string(line); }
    // The action as its script gives it, short: {"wait_for": "level_start"}.
    std::string Describe() const;
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Script {
public:
    // Throws ScriptError "FILE:LINE: reason" for a file that cannot be read, that breaks
    // the limits, gives a key twice in one action, or holds an action that is not one of
    // the kinds above.
    static Script Load(const std::string& path);
    static Script Parse(const std::string& text, const std::string& fileName);

    const std::vector<ScriptAction>& Actions() const { return actions_; }

    // A script is a short list of actions; a long test script is a few hundred lines.
    static engine::JsonLimits Limits() { return {4u << 20, 16, 64}; }

private:
    std::vector<ScriptAction> actions_;
};

}  // namespace tavimo
