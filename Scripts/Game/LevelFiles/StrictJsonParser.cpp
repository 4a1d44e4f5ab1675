#include "Scripts/Game/LevelFiles/StrictJsonParser.h"

#include <utility>

namespace tavimo {
namespace {

// Builds the document from the parser's events as nlohmann's own builder does, and notes a
// key given twice in one object with its JSON path. The object's own member list tells a
// repeat from a new key, so a key costs one search of its object: a filter callback with a
// set of keys an object, as this used to be, cost more than the parse itself under the
// fuzzer's sanitizers.
class DocumentBuilder {
public:
    using number_integer_t = LevelJson::number_integer_t;
    using number_unsigned_t = LevelJson::number_unsigned_t;
    using number_float_t = LevelJson::number_float_t;
    using string_t = LevelJson::string_t;
    using binary_t = LevelJson::binary_t;

    DocumentBuilder(LevelJson& root, std::vector<LevelFileProblem>& problems) : root_(root), problems_(problems) {}

    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(number_integer_t value) { return Add(value); }
    bool number_unsigned(number_unsigned_t value) { return Add(value); }
    bool number_float(number_float_t value, const string_t&) { return Add(value); }
    bool string(string_t& value) { return Add(std::move(value)); }
    bool binary(binary_t& value) { return Add(LevelJson::binary(std::move(value))); }  // never in JSON text
    bool start_object(std::size_t) { return Open(LevelJson::object()); }
    bool start_array(std::size_t) { return Open(LevelJson::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(string_t& name) {
        Frame& frame = frames_.back();
        LevelJson::object_t& members = frame.value->get_ref<LevelJson::object_t&>();
        const auto [member, fresh] = members.emplace(name, nullptr);
        frame.member = static_cast<std::size_t>(member - members.begin());
        member_ = &member->second;
        if (fresh) return true;
        found_ = true;
        problems_.push_back({Path(), "the key '" + name + "' is given twice in one object"});
        return true;
    }

    // The parser's own exception, whose message says where and why.
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw error;
    }

    bool Found() const { return found_; }

private:
    // An open object or array, and in an object the member being read.
    struct Frame {
        LevelJson* value = nullptr;
        std::size_t member = 0;
    };

    template <class Value>
    LevelJson* Place(Value&& value) {
        if (frames_.empty()) {
            root_ = LevelJson(std::forward<Value>(value));
            return &root_;
        }
        LevelJson& parent = *frames_.back().value;
        if (parent.is_array()) {
            LevelJson::array_t& elements = parent.get_ref<LevelJson::array_t&>();
            elements.emplace_back(std::forward<Value>(value));
            return &elements.back();
        }
        *member_ = LevelJson(std::forward<Value>(value));
        return member_;
    }
    template <class Value>
    bool Add(Value&& value) {
        Place(std::forward<Value>(value));
        return true;
    }
    bool Open(LevelJson&& empty) {
        LevelJson* opened = Place(std::move(empty));
        frames_.push_back({opened, 0});
        return true;
    }
    bool Close() {
        frames_.pop_back();
        return true;
    }

    // Each open object's member and each open array's last element, from the root in.
    std::string Path() const {
        std::string path;
        for (const Frame& f : frames_)
            path = f.value->is_object()
                       ? LevelJsonReader::Child(path, (f.value->get_ref<const LevelJson::object_t&>().begin() + f.member)->first)
                       : LevelJsonReader::Child(path, f.value->size() - 1);
        return path;
    }

    LevelJson& root_;
    std::vector<LevelFileProblem>& problems_;
    std::vector<Frame> frames_;
    LevelJson* member_ = nullptr;  // where the next value of the innermost object goes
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
    LevelJson doc;
    DocumentBuilder builder(doc, problems);
    try {
        LevelJson::sax_parse(text, &builder);
        if (builder.Found()) return std::nullopt;
        return doc;
    } catch (const LevelJson::parse_error& e) {
        problems.push_back({"", "not valid JSON: " + Plain(e.what())});
        return std::nullopt;
    } catch (const LevelJson::exception& e) {
        // Out-of-range numbers and the like: the limits check should have caught them first.
        problems.push_back({"", "cannot be read: " + engine::JsonLimits::Excerpt(Plain(e.what()), 200)});
        return std::nullopt;
    }
}

}  // namespace tavimo
