/*
 * Runs the text through the limits check, then through nlohmann's parser with a callback that
 * feeds its events to a KeyTracker. The tracker keeps a stack of open objects and arrays, writes
 * repeated keys straight into the caller's problem list, and remembers that it did so. Parse looks
 * at that flag once the parser has finished, and turns nlohmann's exceptions into problems instead
 * of letting them out.
 */
#include "Scripts/Game/LevelFiles/StrictJsonParser.h"

#include <set>

namespace tavimo {
namespace {

// Follows the parser's events to know the JSON path of every key.
class KeyTracker {
public:
    explicit KeyTracker(std::vector<LevelFileProblem>& problems) : problems_(problems) {}

    bool OnEvent(LevelJson::parse_event_t event, const LevelJson& parsed) {
        using E = LevelJson::parse_event_t;
        switch (event) {
            case E::object_start: Enter(true); break;
            case E::array_start: Enter(false); break;
            case E::object_end:
            case E::array_end: frames_.pop_back(); break;
            case E::key: OnKey(parsed.get<std::string>()); break;
            case E::value: CountElement(); break;
        }
        // True tells the parser to keep the value; a duplicate does not stop the parse, so later
        // ones are reported too.
        return true;
    }

    bool Found() const { return found_; }

private:
    struct Frame {
        bool object = false;
        std::string key;
        // Starts at -1 because CountElement raises it before an element is looked at, making the
        // first element 0.
        long index = -1;
        std::set<std::string> keys;
    };

    void CountElement() {
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
    }
    void Enter(bool object) {
        // Counts in the parent before the push: in {"a":[1,{"b":0,"b":1}]} the inner object raises
        // the array's index to 1, so the second b is reported under a, 1, b.
        CountElement();
        frames_.push_back({object, {}, -1, {}});
    }
    void OnKey(const std::string& key) {
        Frame& frame = frames_.back();
        frame.key = key;
        if (frame.keys.insert(key).second) return;
        found_ = true;
        problems_.push_back({Path(), "the key '" + key + "' is given twice in one object"});
    }
    std::string Path() const {
        std::string path;
        for (const Frame& f : frames_)
            path = f.object ? LevelJsonReader::Child(path, f.key)
                            : LevelJsonReader::Child(path, static_cast<std::size_t>(f.index));
        return path;
    }

    std::vector<LevelFileProblem>& problems_;
    std::vector<Frame> frames_;
    bool found_ = false;
};

// nlohmann's message without its "[json.exception.parse_error.101] " prefix.
std::string Plain(const std::string& what) {
    const auto end = what.find("] ");
    return what.rfind("[json.exception", 0) == 0 && end != std::string::npos ? what.substr(end + 2) : what;
}

}  // namespace

std::optional<LevelJson> StrictJsonParser::Parse(const std::string& text, std::vector<LevelFileProblem>& problems,
                                                 const engine::JsonLimits& limits) {
    if (const std::optional<std::string> fault = limits.Check(text)) {
        problems.push_back({"", *fault});
        return std::nullopt;
    }
    KeyTracker tracker(problems);
    try {
        LevelJson doc = LevelJson::parse(text, [&](int, LevelJson::parse_event_t event, LevelJson& parsed) {
            return tracker.OnEvent(event, parsed);
        });
        if (tracker.Found()) return std::nullopt;
        return doc;
    } catch (const LevelJson::parse_error& e) {
        // parse_error derives from LevelJson::exception, so this handler has to stay ahead of the
        // general one.
        problems.push_back({"", "not valid JSON: " + Plain(e.what())});
        return std::nullopt;
    } catch (const LevelJson::exception& e) {
        // Out-of-range numbers and the like: the limits check should have caught them first.
        problems.push_back({"", "cannot be read: " + engine::JsonLimits::Excerpt(Plain(e.what()), 200)});
        return std::nullopt;
    }
}

}  // namespace tavimo
