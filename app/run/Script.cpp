/*
 * Turns JSON text into a list of actions, or throws a ScriptError that names the file and, where
 * it is known, the line. Load reads the file and passes its text to Parse, which pairs each
 * element of the top-level array with the line found by ActionLines. ReadAction takes the timing
 * keys itself and leaves the others to ReadKind, whose helpers check a value's type before
 * converting it. The first failed check throws, so a partly read script is never returned.
 */
#include "app/run/Script.h"

#include <cstdlib>

#include "Scripts/Game/LevelFiles/StrictJsonParser.h"
#include "engine/platform/io/JsonLimits.h"
#include "engine/platform/io/RegularFile.h"

namespace tavimo {
namespace {


// Line numbers of the elements of the top-level array: nlohmann does not keep positions,
// so the text is scanned once for where each element starts.
std::vector<int> ActionLines(const std::string& text) {
    std::vector<int> lines;
    int line = 1;
    int depth = 0;
    bool inString = false;
    bool elementDue = false;  // after the opening '[' or a ',' at the top level
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (inString) {
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // string, which would let brackets and commas inside it count as structure.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        // The first character that is not white space after '[' or a top-level comma starts an
        // element; a ']' there means an empty array and adds no line.
        if (elementDue && c != ']') lines.push_back(line);
        elementDue = false;
        // The depth rises for either bracket before it is compared, so only an outermost '['
        // announces an element. Commas inside an action sit at depth 2 or more and are ignored.
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') elementDue = ++depth == 1 && c == '[';
        else if (c == ']' || c == '}') --depth;
        else if (c == ',' && depth == 1) elementDue = true;
    }
    return lines;
}

// Keys and names come from the file: a huge one is cut rather than echoed whole.
[[noreturn]] void Fail(const std::string& file, int line, const std::string& reason) {
    // Only the reason is cut, so the file and line stay whole however long the reason is.
    throw ScriptError(file + ":" + std::to_string(line) + ": " + engine::JsonLimits::Excerpt(reason, 300));
}

std::string NonEmptyString(const LevelJson& value, const std::string& key, const std::string& file, int line) {
    if (!value.is_string() || value.get<std::string>().empty()) Fail(file, line, "\"" + key + "\" takes a non-empty string");
    return value.get<std::string>();
}

double Seconds(const LevelJson& value, const std::string& key, const std::string& file, int line) {
    if (!value.is_number() || value.get<double>() < 0.0) Fail(file, line, "\"" + key + "\" takes a number of seconds, 0 or more");
    return value.get<double>();
}

constexpr const char* kKinds = "tap_pin, tap, button, type, wait_for, finger_down, finger_up";

int FingerId(const LevelJson& value, const std::string& key, const std::string& file, int line) {
    // The range is tested as long long before the narrowing to int, so 5000000000 is refused
    // instead of wrapping into some other id. A value written as 2.0 is refused too, being a
    // floating-point number in JSON.
    if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 1000)
        Fail(file, line, "\"" + key + "\" takes a finger id, a whole number from 0 to 1000");
    return value.get<int>();
}

glm::vec2 Point(const LevelJson& value, const std::string& what, const std::string& file, int line) {
    // The size test must precede the indexing, since reading a missing element of a const JSON
    // array is undefined.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        Fail(file, line, what + " takes a screen point [x, y]");
    return {value[0].get<float>(), value[1].get<float>()};
}

void ReadFingerDown(const LevelJson& value, ScriptAction& action, const std::string& file) {
    const int line = action.line;
    // Comparing the two contains results for equality refuses both "at" with "pin" and neither of
    // them, leaving exactly one target for the branch below.
    if (!value.is_object() || !value.contains("id") || value.contains("at") == value.contains("pin"))
        Fail(file, line, "\"finger_down\" takes {\"id\": N, \"at\": [x, y]} or {\"id\": N, \"pin\": name}");
    action.kind = ScriptAction::Kind::FingerDown;
    action.finger = FingerId(value["id"], "id", file, line);
    if (value.contains("pin"))
        action.name = NonEmptyString(value["pin"], "pin", file, line);
    else
        action.point = Point(value["at"], "\"at\"", file, line);
}

// Each branch writes straight into the action, so a second kind key would overwrite the first;
// ReadAction counts the keys that come through here and refuses such an action afterwards.
void ReadKind(const std::string& key, const LevelJson& value, ScriptAction& action, const std::string& file) {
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
        // Unlike the names read through NonEmptyString, both strings may be empty here.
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

ScriptAction ReadAction(const LevelJson& element, int line, const std::string& file) {
    if (!element.is_object()) Fail(file, line, "an action is a JSON object");
    ScriptAction action;
    action.line = line;
    action.file = file;
    int kinds = 0;
    for (const auto& [key, value] : element.items()) {
        if (key == "t") action.at = Seconds(value, key, file, line);
        else if (key == "after") action.after = Seconds(value, key, file, line);
        else {
            ReadKind(key, value, action, file);
            ++kinds;
        }
    }
    // Unknown keys have already thrown in ReadKind, so a count other than 1 means an action with
    // timing alone, such as {"t": 2}, or one with several kinds.
    if (kinds != 1) Fail(file, line, std::string("an action holds exactly one of ") + kKinds);
    if (action.at && action.after > 0.0) Fail(file, line, "an action is due at \"t\" or \"after\" the previous one, not both");
    return action;
}

}  // namespace

Script Script::Load(const std::string& path) {
    // The byte limit is given to the reader as well as to the parser, so the file's size is
    // bounded before any JSON work begins.
    const engine::RegularFileRead read = engine::ReadRegularFile(path, Limits().maxBytes);
    if (!read.text) throw ScriptError(path + ": " + read.reason);
    return Parse(*read.text, path);
}

// The first fault the parser found, at the line of the action it is in when it is in one.
[[noreturn]] void FailParse(const LevelFileProblem& problem, const std::vector<int>& lines, const std::string& file) {
    const std::string& path = problem.jsonPath;
    // For a path such as /2/tap the slash is skipped and strtoul stops at the next one, giving 2
    // and so the third action's line. An empty path takes lines.size(), which fails the test below
    // and yields a message without a line.
    const size_t index = path.empty() ? lines.size() : std::strtoul(path.c_str() + 1, nullptr, 10);
    if (index < lines.size()) Fail(file, lines[index], problem.reason);
    throw ScriptError(file + ": " + engine::JsonLimits::Excerpt(problem.reason, 300));
}

Script Script::Parse(const std::string& text, const std::string& fileName) {
    std::vector<LevelFileProblem> problems;
    // The lines are gathered before parsing because FailParse needs them when there is no
    // document.
    const std::vector<int> lines = ActionLines(text);
    const std::optional<LevelJson> doc = StrictJsonParser::Parse(text, problems, Limits());
    // front() relies on the parser having recorded at least one problem whenever it returns no
    // document.
    if (!doc) FailParse(problems.front(), lines, fileName);
    if (!doc->is_array()) throw ScriptError(fileName + ":1: a script is a JSON array of actions");
    Script script;
    for (size_t i = 0; i < doc->size(); ++i)
        script.actions_.push_back(ReadAction((*doc)[i], i < lines.size() ? lines[i] : 0, fileName));
    return script;
}

std::string ScriptAction::Describe() const {
    // The table is indexed by the numeric value of kind, so its order must follow the enum; a new
    // kind needs its key at the matching place.
    static const char* const kKeys[] = {"tap_pin", "tap", "button", "type", "wait_for", "finger_down", "finger_up"};
    nlohmann::ordered_json shown;
    const char* key = kKeys[static_cast<int>(kind)];
    // Flat braces build a JSON array and the nested pair builds an object, which matches how the
    // script writes these keys. A finger_down shows its id alone, without its point or pin.
    if (kind == Kind::Tap) shown[key] = {point.x, point.y};
    else if (kind == Kind::Type) shown[key] = {name, text};
    else if (kind == Kind::FingerDown) shown[key] = {{"id", finger}};
    else if (kind == Kind::FingerUp) shown[key] = finger;
    else shown[key] = name;
    // The replace handler substitutes invalid UTF-8 in a name or text, where the default handler
    // would throw while a message is being made.
    return engine::JsonLimits::Excerpt(shown.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), 120);
}

}  // namespace tavimo
