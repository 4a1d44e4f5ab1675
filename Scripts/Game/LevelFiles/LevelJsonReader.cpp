/*
 * Turns JSON values into typed C++ values and notes a problem, with the JSON path, whenever one
 * does not fit. The typed reads share a pattern: check the kind, then the range, then write the
 * result, returning false after calling Fail. Problems go into the list the caller passed in,
 * which has to outlive the reader. Child builds the paths, while Describe and Excerpt supply the
 * "found" part of the messages.
 */
#include "Scripts/Game/LevelFiles/LevelJsonReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/platform/io/JsonLimits.h"

namespace tavimo {
namespace {

// Numbers, booleans and strings are quoted by value, but an array or object is named by its kind
// only.
std::string Describe(const LevelJson& value) {
    if (value.is_number() || value.is_boolean()) return LevelJsonReader::Excerpt(value);
    if (value.is_string()) return "the string " + LevelJsonReader::Excerpt(value);
    if (value.is_null()) return "null";
    return value.is_array() ? "an array" : "an object";
}

std::string KeyList(std::initializer_list<std::string_view> keys) {
    std::string list;
    for (std::string_view key : keys) list += (list.empty() ? "" : ", ") + std::string(key);
    return list;
}

}  // namespace

// Only records the problem and does not throw, so each caller has to return false or carry on by
// itself.
void LevelJsonReader::Fail(std::string path, std::string reason) {
    problems_.push_back({std::move(path), std::move(reason)});
}

// Escapes one character at a time, so the "~" it writes is not escaped again: key "a/b~c" under
// "/pins" becomes "/pins/a~1b~0c".
std::string LevelJsonReader::Child(const std::string& path, std::string_view key) {
    std::string out = path + "/";
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string LevelJsonReader::Child(const std::string& path, std::size_t index) {
    return path + "/" + std::to_string(index);
}

// Unknown and missing keys are noted, yet the result is still true, so that the caller can go on
// to read the members that are there. True therefore means "is an object", not "has no faults";
// comparing ProblemCount before and after tells the two apart.
bool LevelJsonReader::Object(const LevelJson& value, const std::string& path, const char* what,
                             std::initializer_list<std::string_view> keys,
                             std::initializer_list<std::string_view> required) {
    if (!value.is_object()) {
        Fail(path, std::string("expected ") + what + " (an object), found " + Describe(value));
        return false;
    }
    for (const auto& [key, member] : value.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            Fail(Child(path, key), "unknown key '" + key + "' (" + what + " has " + KeyList(keys) + ")");
    }
    for (std::string_view key : required) {
        if (!Find(value, key))
            Fail(Child(path, key), "missing (" + std::string(what) + " needs " + KeyList(required) + ")");
    }
    return true;
}

bool LevelJsonReader::Array(const LevelJson& value, const std::string& path) {
    if (value.is_array()) return true;
    Fail(path, "expected an array, found " + Describe(value));
    return false;
}

bool LevelJsonReader::String(const LevelJson& value, const std::string& path, std::string& out) {
    if (!value.is_string()) {
        Fail(path, "expected a string, found " + Describe(value));
        return false;
    }
    out = value.get<std::string>();
    return true;
}

// An empty string has already been written to `out` when this returns false.
bool LevelJsonReader::Name(const LevelJson& value, const std::string& path, std::string& out) {
    if (!String(value, path, out)) return false;
    if (!out.empty()) return true;
    Fail(path, "a name may not be empty");
    return false;
}

bool LevelJsonReader::Int(const LevelJson& value, const std::string& path, std::int32_t min, std::int32_t max,
                          std::int32_t& out) {
    const std::string range = " from " + std::to_string(min) + " to " + std::to_string(max);
    // The test is on the parsed kind, not the value: 3.0 is stored as a floating-point number and
    // is refused, although it is whole.
    if (!value.is_number_integer()) {
        Fail(path, "expected a whole number" + range + ", found " + Describe(value));
        return false;
    }
    // Unsigned values beyond int64 do not fit the signed read; they are out of range anyway.
    const bool big = value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(max);
    // A value above the maximum is replaced by max + 1, which fails the range check below. With a
    // maximum of 10, 18446744073709551615 becomes 11. The sum is done in 64 bits, so it cannot
    // overflow even for the largest int32.
    const std::int64_t v = big ? std::int64_t{max} + 1 : value.get<std::int64_t>();
    if (v < min || v > max) {
        Fail(path, "expected a whole number" + range + ", found " + Excerpt(value));
        return false;
    }
    out = static_cast<std::int32_t>(v);
    return true;
}

bool LevelJsonReader::Int(const LevelJson& value, const std::string& path, const LevelFieldRange& range,
                          std::int32_t& out) {
    // The bounds are narrowed to int32, so a range passed here has to fit that type.
    return Int(value, path, static_cast<std::int32_t>(range.min), static_cast<std::int32_t>(range.max), out);
}

bool LevelJsonReader::Number(const LevelJson& value, const std::string& path, const LevelFieldRange& range,
                             float& out) {
    const std::string expected = "expected " + std::string(range.what) + " " + range.Span() + ", found ";
    if (!value.is_number()) {
        Fail(path, expected + Describe(value));
        return false;
    }
    // Checked as read, before it is narrowed: 3.5e38 is no float at all.
    if (!range.Holds(value.get<double>())) {
        Fail(path, expected + Excerpt(value));
        return false;
    }
    out = static_cast<float>(value.get<double>());
    return true;
}

bool LevelJsonReader::Float(const LevelJson& value, const std::string& path, float& out) {
    if (!value.is_number()) {
        Fail(path, "expected a number, found " + Describe(value));
        return false;
    }
    const double v = value.get<double>();
    // Checked while still a double, because converting a value beyond float's range is undefined:
    // 1e39 is refused here.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
        Fail(path, Excerpt(value) + " is too large for a coordinate");
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool LevelJsonReader::Bool(const LevelJson& value, const std::string& path, bool& out) {
    if (!value.is_boolean()) {
        Fail(path, "expected true or false, found " + Describe(value));
        return false;
    }
    out = value.get<bool>();
    return true;
}

// The position in `names` is the result, so the list must be in the order the caller expects;
// reordering it changes what a file's words mean. `out` is left alone on failure.
bool LevelJsonReader::Choice(const LevelJson& value, const std::string& path,
                             std::initializer_list<std::string_view> names, std::size_t& out) {
    std::string text;
    if (!String(value, path, text)) return false;
    const auto it = std::find(names.begin(), names.end(), text);
    if (it != names.end()) {
        out = static_cast<std::size_t>(it - names.begin());
        return true;
    }
    std::string expected;
    // Three names a, b and c are listed as "a", "b" or "c": the first gets no separator, the last
    // gets "or" and those between get a comma.
    for (std::size_t i = 0; i < names.size(); ++i)
        expected += (i == 0 ? "\"" : i + 1 == names.size() ? " or \"" : ", \"") + std::string(names.begin()[i]) + "\"";
    Fail(path, "expected " + expected + ", found " + Excerpt(value));
    return false;
}

bool LevelJsonReader::Vec2(const LevelJson& value, const std::string& path, glm::vec2& out) {
    if (!value.is_array() || value.size() != 2) {
        Fail(path, "expected a point [x, y], found " + (value.is_array() ? Excerpt(value) : Describe(value)));
        return false;
    }
    // The second coordinate is not read when the first one fails, so only one of two bad
    // coordinates is noted. For [1, "a"] `out.x` is already 1 when this returns false.
    if (!Float(value[0], Child(path, std::size_t{0}), out.x) || !Float(value[1], Child(path, std::size_t{1}), out.y))
        return false;
    // The limit is inclusive: 1000 passes and 1000.5 does not.
    if (std::fabs(out.x) <= kMaxCoordinate && std::fabs(out.y) <= kMaxCoordinate) return true;
    Fail(path, Excerpt(value) + " lies far off the board (coordinates are at most 1000 either way)");
    return false;
}

bool LevelJsonReader::IntList(const LevelJson& value, const std::string& path, std::int32_t min, std::int32_t max,
                              std::vector<std::int32_t>& out) {
    if (!Array(value, path)) return false;
    out.clear();
    bool ok = true;
    // Bad elements are noted and skipped, so [1, "x", 3] leaves 1 and 3 in `out` and returns
    // false. After a failure, positions in `out` no longer match those in the file.
    for (std::size_t i = 0; i < value.size(); ++i) {
        std::int32_t v = 0;
        if (Int(value[i], Child(path, i), min, max, v))
            out.push_back(v);
        else
            ok = false;
    }
    return ok;
}

bool LevelJsonReader::IntList(const LevelJson& value, const std::string& path, const LevelFieldRange& range,
                              std::vector<std::int32_t>& out) {
    return IntList(value, path, static_cast<std::int32_t>(range.min), static_cast<std::int32_t>(range.max), out);
}

std::string LevelJsonReader::Excerpt(const LevelJson& value) {
    // By default dump throws on text that is not valid UTF-8. Replacing the bad bytes lets a
    // message about such a value still be written.
    return engine::JsonLimits::Excerpt(value.dump(-1, ' ', false, LevelJson::error_handler_t::replace));
}

const LevelJson* LevelJsonReader::Find(const LevelJson& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    // The pointer refers into `object` and must not outlive it. A key whose value is null counts
    // as present.
    return it == object.end() ? nullptr : &*it;
}

}  // namespace tavimo
