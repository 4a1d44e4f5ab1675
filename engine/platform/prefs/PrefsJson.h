#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/platform/FailureNotice.h"
#include "engine/platform/prefs/PrefsBackend.h"

namespace engine {

// The stored form of the preferences, one JSON object: ints as JSON integers, floats as
// JSON floats. The desktop file and the browser's storage hold the same text.
class PrefsJson {
public:
    using Values = std::map<std::string, PrefValue>;

    // The values of a stored text, or nothing with `reason` saying what is wrong (not
    // JSON, with line and column; not an object; a value that is not an int or a float).
    static std::optional<Values> Parse(const std::string& text, std::string& reason);
    // JSON has no NaN or infinity: such a value is left out, named once through
    // `unsavable`, so that one bad value never makes the whole store unreadable.
    static std::string Write(const Values& values, FailureNotice& unsavable);
};

}  // namespace engine
