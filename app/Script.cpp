/*
 * Reads a JSON script into ScriptAction values and refuses malformed input with a ScriptError
 * naming the file and, past the JSON syntax itself, the line. Load passes the file's text to
 * Parse, which parses it and pairs each array element with a line from ActionLines. ReadAction
 * handles the timing keys of an element itself and gives the others to ReadKind. The small readers
 * below either return a checked value or throw through Fail.
 */
#include "app/Script.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace tavimo {
namespace {

using nlohmann::json;

// Line numbers of the elements of the top-level array: nlohmann does not keep positions,
// so the text is scanned once for the '{' that opens each action.
std::vector<int> ActionLines(const std::string& text) {
    // Runs on text that has already parsed as JSON, so brackets balance and strings are closed.
    std::vector<int> lines;
    int line = 1;
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (inString) {
            // Steps over the escaped character, so that an escaped quote does not end the string.
            // Brackets inside strings are passed over as well, or a pin named "a[1" would upset
            // the depth.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (depth == 1) lines.push_back(line);
            ++depth;
        } else if (c == ']' || c == '}') --depth;
    }
    return lines;
}

// Being noreturn, it lets the readers go straight on to their return, knowing that the value has
// passed.
[[noreturn]] void Fail(const std::string& file, int line, const std::string& reason) {
    throw ScriptError(file + ":" + std::to_string(line) + ": " + reason);
}

std::string NonEmptyString(const json& value, const std::string& key, const std::string& file, int line) {
    if (!value.is_string() || value.get<std::string>().empty()) Fail(file, line, "\"" + key + "\" takes a non-empty string");
    return value.get<std::string>();
}

double Seconds(const json& value, const std::string& key, const std::string& file, int line) {
    // The type test comes first because get would throw nlohmann's own exception on a string,
    // without file and line.
    if (!value.is_number() || value.get<double>() < 0.0) Fail(file, line, "\"" + key + "\" takes a number of seconds, 0 or more");
    return value.get<double>();
}

constexpr const char* kKinds = "tap_pin, tap, button, type, wait_for, finger_down, finger_up";

int FingerId(const json& value, const std::string& key, const std::string& file, int line) {
    // The range is tested as long long, before the narrowing to int, so a huge number is refused
    // and not cut down to a valid id. 1.0 is refused too, being a float in JSON.
    if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 1000)
        Fail(file, line, "\"" + key + "\" takes a finger id, a whole number from 0 to 1000");
    return value.get<int>();
}

glm::vec2 Point(const json& value, const std::string& what, const std::string& file, int line) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        Fail(file, line, what + " takes a screen point [x, y]");
    return {value[0].get<float>(), value[1].get<float>()};
}

void ReadFingerDown(const json& value, ScriptAction& action, const std::string& file) {
    const int line = action.line;
    // The two contains results are equal when both keys are there or both are missing, so this
    // asks for exactly one of them.
    if (!value.is_object() || !value.contains("id") || value.contains("at") == value.contains("pin"))
        Fail(file, line, "\"finger_down\" takes {\"id\": N, \"at\": [x, y]} or {\"id\": N, \"pin\": name}");
    action.kind = ScriptAction::Kind::FingerDown;
    action.finger = FingerId(value["id"], "id", file, line);
    if (value.contains("pin"))
        action.name = NonEmptyString(value["pin"], "pin", file, line);
    else
        action.point = Point(value["at"], "\"at\"", file, line);
}

void ReadKind(const std::string& key, const json& value, ScriptAction& action, const std::string& file) {
    const int line = action.line;
    if (key == "finger_down") {
        ReadFingerDown(value, action, file);
    } else if (key == "finger_up") {
        action.kind = ScriptAction::Kind::FingerUp;
        action.finger = FingerId(value, key, file, line);
    } else if (key == "tap_pin") {
        action.kind = ScriptAction::Kind::TapPin;
        action.name = NonEmptyString(value, key, file, line);
    } else if (key == "tap") {
        action.kind = ScriptAction::Kind::Tap;
        action.point = Point(value, "\"tap\"", file, line);
    } else if (key == "button") {
        action.kind = ScriptAction::Kind::Button;
        action.name = NonEmptyString(value, key, file, line);
    } else if (key == "type") {
        // Checks types alone: unlike the names that go through NonEmptyString, the text may be
        // empty.
        if (!value.is_array() || value.size() != 2 || !value[0].is_string() || !value[1].is_string())
            Fail(file, line, "\"type\" takes [field name, text]");
        action.kind = ScriptAction::Kind::Type;
        action.name = value[0].get<std::string>();
        action.text = value[1].get<std::string>();
    } else if (key == "wait_for") {
        action.kind = ScriptAction::Kind::WaitFor;
        action.name = NonEmptyString(value, key, file, line);
    } else {
        Fail(file, line, "unknown key \"" + key + "\"; an action is one of " + kKinds + ", with t or after");
    }
}

ScriptAction ReadAction(const json& element, int line, const std::string& file) {
    if (!element.is_object()) Fail(file, line, "an action is a JSON object");
    ScriptAction action;
    action.line = line;
    int kinds = 0;
    for (const auto& [key, value] : element.items()) {
        if (key == "t") action.at = Seconds(value, key, file, line);
        else if (key == "after") action.after = Seconds(value, key, file, line);
        else {
            // A second kind would overwrite the first here, which does no harm because the count
            // below then throws the action away.
            ReadKind(key, value, action, file);
            ++kinds;
        }
    }
    if (kinds != 1) Fail(file, line, std::string("an action holds exactly one of ") + kKinds);
    // Has to wait until the loop is done, since the keys may come in any order. An after of 0
    // beside t passes, as it adds no delay.
    if (action.at && action.after > 0.0) Fail(file, line, "an action is due at \"t\" or \"after\" the previous one, not both");
    return action;
}

}  // namespace

Script Script::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(path + ": cannot read the script");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

// The file name is just a label for messages; AutoPlayer passes "autoplay" for text that was never
// a file.
Script Script::Parse(const std::string& text, const std::string& fileName) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw ScriptError(fileName + ": not valid JSON: " + e.what());
    }
    if (!doc.is_array()) throw ScriptError(fileName + ":1: a script is a JSON array of actions");
    const std::vector<int> lines = ActionLines(text);
    Script script;
    for (size_t i = 0; i < doc.size(); ++i)
        script.actions_.push_back(ReadAction(doc[i], i < lines.size() ? lines[i] : 0, fileName));
    return script;
}

}  // namespace tavimo
