/*
 * Turns preference text into a flat map through parser callbacks, in one pass. Read first swaps
 * numbers the parser would reject for a marker string, then PrefsSax follows the nesting with
 * depth_: at 1 a value is kept or refused under key_, deeper ones are skipped, and at 0 anything
 * but an object ends the parse. A callback that returns false stops the parser and makes the whole
 * text unreadable; refusing a single key returns true.
 */
#include "engine/platform/prefs/PrefsFileReader.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/platform/io/JsonLimits.h"

namespace engine {
namespace {

using nlohmann::json;

// Builds the flat map straight from the parser's events, without building the document:
// the parser keeps its own nesting on a heap stack, so a value nested a million deep costs
// no recursion, and a key that repeats costs a map look-up.
class PrefsSax : public json::json_sax_t {
public:
    PrefsSax(PrefsFileReader::Result& out, const std::vector<std::string>& huge) : out_(out), huge_(huge) {}

    // What a number beyond the double range was replaced with, before parsing.
    static constexpr const char* kHugeMark = "\"\\u0000\"";

    bool null() override { return Refuse("null"); }
    bool boolean(bool) override { return Refuse("a boolean"); }
    bool number_integer(json::number_integer_t v) override {
        return v >= INT_MIN && v <= INT_MAX ? Keep(static_cast<int>(v)) : Refuse(std::to_string(v));
    }
    // Non-negative integers arrive here, negative ones in number_integer: 2147483647 is kept,
    // 2147483648 is refused.
    bool number_unsigned(json::number_unsigned_t v) override {
        return v <= static_cast<json::number_unsigned_t>(INT_MAX) ? Keep(static_cast<int>(v)) : Refuse(std::to_string(v));
    }
    bool number_float(json::number_float_t v, const json::string_t& text) override {
        // 1e39 fits a double but turns infinite as a float, so it is refused.
        const auto f = static_cast<float>(v);
        return std::isfinite(f) ? Keep(f) : Refuse(JsonLimits::Excerpt(text) + " (beyond the range of a float)");
    }
    bool string(json::string_t& text) override {
        // A mark decodes to a single NUL. The index advances at any depth, so marks inside nested
        // values keep huge_ in step.
        if (text == std::string(1, '\0') && nextHuge_ < huge_.size()) return Refuse(Marked(huge_[nextHuge_++]));
        return Refuse("a string");
    }
    bool binary(json::binary_t&) override { return Refuse("binary data"); }
    bool start_object(std::size_t) override { return Enter("an object"); }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter("an array"); }
    bool end_array() override { return Leave(); }
    bool key(json::string_t& key) override {
        if (depth_ == 1) key_ = key;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        // The library puts its exception id in brackets before the message; only the text after it
        // is kept.
        const std::string what = e.what();
        const auto end = what.find("] ");
        out_.reason = end == std::string::npos ? what : what.substr(end + 2);
        return false;
    }

private:
    static std::string Marked(const std::string& number) {
        // 1e999 counts as finite here; NaN, Infinity and -Infinity do not.
        const bool finite = number[0] != 'N' && number[0] != 'I' && number.compare(0, 2, "-I") != 0;
        return number + (finite ? " (beyond the range of a double)" : " (not a finite number)");
    }
    // In {"a": [1, 2], "b": 3} the array is noted at depth 1, its numbers arrive at depth 2 and
    // are dropped, and b is stored as 3.
    bool Keep(PrefValue value) {
        if (depth_ == 1) out_.values[key_] = value;
        return depth_ >= 1 || Whole("a number");
    }
    bool Refuse(const std::string& what) {
        if (depth_ == 1) Note(what);
        return depth_ >= 1 || Whole(what);
    }
    bool Enter(const char* what) {
        if (depth_ == 0 && std::string(what) != "an object") return Whole(what);
        if (depth_ == 1) Note(std::string(what) + " value");
        ++depth_;
        return true;
    }
    bool Leave() {
        --depth_;
        return true;
    }
    void Note(const std::string& what) {
        // A repeated key may already have a value: {"a": 1, "a": "x"} ends without a.
        out_.values.erase(key_);
        out_.refused.push_back("\"" + JsonLimits::Excerpt(key_) + "\": " + what + " is not an int or a float");
    }
    bool Whole(const std::string& what) {
        out_.reason = "expected an object of preferences, found " + what;
        return false;
    }

    PrefsFileReader::Result& out_;
    const std::vector<std::string>& huge_;
    std::size_t nextHuge_ = 0;
    int depth_ = 0;
    std::string key_;
};

}  // namespace

std::string PrefsFileReader::Result::RefusedSummary() const {
    if (refused.empty()) return {};
    if (refused.size() == 1) return refused.front();
    // Three refused keys give the first one and "2 more".
    return refused.front() + " and " + std::to_string(refused.size() - 1) + " more";
}

PrefsFileReader::Result PrefsFileReader::Read(const std::string& text) {
    Result result;
    // Numbers no double can hold, and NaN or Infinity, stop the parser outright; marked,
    // they cost only their key.
    std::vector<std::string> huge;
    const std::string readable = JsonLimits::ReplaceHugeNumbers(text, PrefsSax::kHugeMark, huge);
    PrefsSax sax(result, huge);
    result.readable = json::sax_parse(readable, &sax);
    if (result.readable) return result;
    // Keys read before the fault are thrown away, so a text cut short yields nothing but its
    // reason.
    result.values.clear();
    result.refused.clear();
    return result;
}

}  // namespace engine
