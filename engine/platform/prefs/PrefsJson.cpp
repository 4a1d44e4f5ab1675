#include "engine/platform/prefs/PrefsJson.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/platform/io/JsonFloat.h"

namespace engine {
namespace {

using nlohmann::json;

// Enough of a bad value to recognise it, without pasting a whole nested document.
std::string Excerpt(const json& value) {
    constexpr size_t kMax = 40;
    const std::string text = value.dump();
    return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}

std::optional<PrefValue> ToPrefValue(const json& value) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(u);
    } else if (value.is_number_integer()) {
        const auto i = value.get<std::int64_t>();
        if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
    } else if (value.is_number_float()) {
        const auto f = static_cast<float>(value.get<double>());
        if (std::isfinite(f)) return f;
    }
    return std::nullopt;
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest names the
// line and column, which is what a player sending in the file needs.
std::string ParseReason(const json::parse_error& e) {
    const std::string what = e.what();
    const auto end = what.find("] ");
    return end == std::string::npos ? what : what.substr(end + 2);
}

}  // namespace

std::optional<PrefsJson::Values> PrefsJson::Parse(const std::string& text, std::string& reason) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        reason = ParseReason(e);
        return std::nullopt;
    }
    if (!doc.is_object()) {
        reason = std::string("expected an object of preferences, found ") + doc.type_name();
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : doc.items()) {
        auto pref = ToPrefValue(value);
        if (!pref) {
            reason = "the value of \"" + key + "\" is not an int or a float: " + Excerpt(value);
            return std::nullopt;
        }
        values.emplace(key, *pref);
    }
    return values;
}

// JSON has no NaN or infinity; writing one would make the whole file unreadable at the
// next launch, so such a value stays in memory only.
std::string PrefsJson::Write(const Values& values, FailureNotice& unsavable) {
    json doc = json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            doc[key] = *i;
        } else if (const float f = std::get<float>(value); std::isfinite(f)) {
            doc[key] = JsonFloat(f);
        } else {
            unsavable.Report("preference \"" + key + "\" is not a finite number; it is not saved");
        }
    }
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace engine
