#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "Scripts/Game/LevelFiles/LevelFieldRanges.h"
#include "Scripts/Game/LevelFiles/LevelFileProblem.h"

namespace tavimo {

using LevelJson = nlohmann::ordered_json;

// Typed reads out of a parsed level file. Every fault is noted with its JSON path and the
// read goes on, so one pass reports all of a file's faults at once.
class LevelJsonReader {
public:
    // Far beyond any board: a point out there is a typo, and would make a huge mesh.
    static constexpr float kMaxCoordinate = 1000.0f;

    explicit LevelJsonReader(std::vector<LevelFileProblem>& problems) : problems_(problems) {}

    void Fail(std::string path, std::string reason);
    std::size_t ProblemCount() const { return problems_.size(); }

    // JSON pointers: "/balls" + 3 = "/balls/3"; "~" and "/" in keys are escaped.
    static std::string Child(const std::string& path, std::string_view key);
    static std::string Child(const std::string& path, std::size_t index);

    // `value` must be an object holding only `keys` and every one of `required`; `what`
    // names it in messages ("a ball"). False if it is no object at all.
    bool Object(const LevelJson& value, const std::string& path, const char* what,
                std::initializer_list<std::string_view> keys, std::initializer_list<std::string_view> required);
    bool Array(const LevelJson& value, const std::string& path);

    bool String(const LevelJson& value, const std::string& path, std::string& out);
    bool Name(const LevelJson& value, const std::string& path, std::string& out);  // a non-empty string
    bool Int(const LevelJson& value, const std::string& path, std::int32_t min, std::int32_t max, std::int32_t& out);
    bool Int(const LevelJson& value, const std::string& path, const LevelFieldRange& range, std::int32_t& out);
    bool Float(const LevelJson& value, const std::string& path, float& out);
    // A number within the field's range, which the message names when it is not.
    bool Number(const LevelJson& value, const std::string& path, const LevelFieldRange& range, float& out);
    bool Bool(const LevelJson& value, const std::string& path, bool& out);
    // One of `names` (an enumeration's members); `out` is its position in the list.
    bool Choice(const LevelJson& value, const std::string& path, std::initializer_list<std::string_view> names,
                std::size_t& out);
    // A point [x, y] with both coordinates within ±kMaxCoordinate.
    bool Vec2(const LevelJson& value, const std::string& path, glm::vec2& out);
    bool IntList(const LevelJson& value, const std::string& path, std::int32_t min, std::int32_t max,
                 std::vector<std::int32_t>& out);
    bool IntList(const LevelJson& value, const std::string& path, const LevelFieldRange& range,
                 std::vector<std::int32_t>& out);

    // The value as JSON text, cut short when long: a message never echoes a huge value.
    static std::string Excerpt(const LevelJson& value);

    // Member `key` of an object already checked, or nullptr when it is absent.
    static const LevelJson* Find(const LevelJson& object, std::string_view key);

private:
    std::vector<LevelFileProblem>& problems_;
};

}  // namespace tavimo
