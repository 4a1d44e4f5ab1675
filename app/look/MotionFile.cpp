#include "app/look/MotionFile.h"

#include <stdexcept>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelJsonReader.h"
#include "Scripts/Game/LevelFiles/StrictJsonParser.h"
#include "engine/platform/io/FloatText.h"
#include "engine/platform/io/RegularFile.h"
#include "engine/ui/AnimatorLibrary.h"

namespace tavimo {
namespace {

using Json = LevelJson;
using engine::AnimationCurve;
using engine::AnimatorClip;

// Small next to a level file: a few controllers of a few clips of a few keys.
const engine::JsonLimits kLimits{64u << 10, 8, 64};

struct Range {
    float min;
    float max;
    const char* what;
};

class Reader {
public:
    explicit Reader(std::vector<LevelFileProblem>& problems) : json_(problems) {}

    void ReadFile(const Json& doc, MotionFile::Controllers& out) {
        // Without both keys there is nothing to read on.
        const std::size_t before = json_.ProblemCount();
        if (!json_.Object(doc, "", "a motion file", {"format", "controllers"}, {"format", "controllers"}) ||
            json_.ProblemCount() != before)
            return;
        if (!doc["format"].is_number_integer() || doc["format"] != MotionFile::kFormat) {
            json_.Fail("/format", "this build reads motion files of format " + std::to_string(MotionFile::kFormat) + ", not " +
                                      LevelJsonReader::Excerpt(doc["format"]));
            return;
        }
        const Json& controllers = doc["controllers"];
        if (!controllers.is_object()) {
            json_.Fail("/controllers", "expected the controllers by name (an object), found " + LevelJsonReader::Excerpt(controllers));
            return;
        }
        for (const auto& [name, controller] : controllers.items())
            ReadController(controller, LevelJsonReader::Child("/controllers", name), out[name]);
    }

private:
    void ReadController(const Json& value, const std::string& path, engine::AnimatorController& out) {
        if (!value.is_object() || value.empty()) {
            json_.Fail(path, "expected a controller: an object of clips by trigger name, found " + LevelJsonReader::Excerpt(value));
            return;
        }
        for (const auto& [trigger, clip] : value.items()) {
            AnimatorClip read;
            if (ReadClip(clip, LevelJsonReader::Child(path, trigger), read)) out.SetClip(trigger, std::move(read));
        }
    }

    bool ReadClip(const Json& value, const std::string& path, AnimatorClip& out) {
        const std::size_t before = json_.ProblemCount();
        if (!json_.Object(value, path, "a clip", {"scale", "alpha"}, {})) return false;
        if (value.empty()) json_.Fail(path, "a clip needs a scale curve, an alpha curve or both");
        if (const Json* scale = LevelJsonReader::Find(value, "scale"))
            out.scale = ReadCurve(*scale, LevelJsonReader::Child(path, "scale"), {0.0f, MotionFile::kMaxScale, "a scale"});
        if (const Json* alpha = LevelJsonReader::Find(value, "alpha"))
            out.alpha = ReadCurve(*alpha, LevelJsonReader::Child(path, "alpha"), {0.0f, 1.0f, "an alpha"});
        return json_.ProblemCount() == before;
    }

    AnimationCurve ReadCurve(const Json& value, const std::string& path, const Range& range) {
        std::vector<AnimationCurve::Key> keys;
        if (!json_.Array(value, path)) return {};
        if (value.empty()) json_.Fail(path, "a curve needs at least one key [time, value]");
        for (std::size_t i = 0; i < value.size(); ++i) {
            AnimationCurve::Key key;
            const std::string at = LevelJsonReader::Child(path, i);
            if (!ReadKey(value[i], at, range, key)) continue;
            if (!keys.empty() && key.time <= keys.back().time)
                json_.Fail(LevelJsonReader::Child(at, std::size_t{0}), "key times must rise: " + Number(key.time) + " comes after " +
                                                                           Number(keys.back().time));
            keys.push_back(key);
        }
        return AnimationCurve(keys);
    }

    bool ReadKey(const Json& value, const std::string& path, const Range& range, AnimationCurve::Key& key) {
        if (!value.is_array() || (value.size() != 2 && value.size() != 4)) {
            json_.Fail(path, "expected a key [time, value] or [time, value, in slope, out slope], found " +
                                 LevelJsonReader::Excerpt(value));
            return false;
        }
        float* fields[] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
        for (std::size_t i = 0; i < value.size(); ++i)
            if (!json_.Float(value[i], LevelJsonReader::Child(path, i), *fields[i])) return false;
        if (key.time < 0.0f || key.time > MotionFile::kMaxSeconds) {
            json_.Fail(LevelJsonReader::Child(path, std::size_t{0}),
                       "a key's time is 0 to " + Number(MotionFile::kMaxSeconds) + " seconds, not " + Number(key.time));
            return false;
        }
        if (key.value < range.min || key.value > range.max) {
            json_.Fail(LevelJsonReader::Child(path, std::size_t{1}), std::string(range.what) + " is " + Number(range.min) + " to " +
                                                                         Number(range.max) + ", not " + Number(key.value));
            return false;
        }
        return true;
    }

    static std::string Number(float v) { return engine::FloatText::Shortest(v); }

    LevelJsonReader json_;
};

}  // namespace

MotionFile::Controllers MotionFile::Parse(const std::string& text, const std::string& fileName) {
    std::vector<LevelFileProblem> problems;
    Controllers controllers;
    if (const std::optional<Json> doc = StrictJsonParser::Parse(text, problems, kLimits)) Reader(problems).ReadFile(*doc, controllers);
    if (!problems.empty()) throw std::runtime_error(problems.front().Format(fileName));
    return controllers;
}

MotionFile::Controllers MotionFile::Read(const std::filesystem::path& path) {
    const engine::RegularFileRead read = engine::ReadRegularFile(path, kLimits.maxBytes);
    if (!read.text) throw std::runtime_error(path.string() + ": " + read.reason);
    return Parse(*read.text, path.string());
}

void MotionFile::Register(const std::filesystem::path& path) {
    for (auto& [name, controller] : Read(path)) engine::AnimatorLibrary::Register(name, std::move(controller));
}

}  // namespace tavimo
