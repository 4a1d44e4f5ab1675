#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/prefs/PrefsBackend.h"

namespace engine {

// The text of a preference file read into values, keeping every key that holds an int or
// a float. A key with any other value (a string, a nested value however deep, a number no
// int or float can hold) is left out and named, so one bad value never costs the others.
// Only a text that is no JSON object at all is unreadable as a whole.
class PrefsFileReader {
public:
    struct Result {
        bool readable = false;
        std::string reason;  // why the whole text is unreadable
        std::map<std::string, PrefValue> values;
        std::vector<std::string> refused;  // "\"key\": why", one per key left out

        // The first key left out and how many more, for a one-line warning.
        std::string RefusedSummary() const;
    };

    static Result Read(const std::string& text);
};

}  // namespace engine
