#pragma once
#include <map>
#include <string>

#include "engine/platform/FailureNotice.h"
#include "engine/platform/prefs/PrefsBackend.h"

namespace engine {

// The stored form of the preferences, one JSON object: ints as JSON integers, floats as
// JSON floats. The desktop file and the browser's storage hold the same text, and both
// read it with PrefsFileReader.
class PrefsJson {
public:
    using Values = std::map<std::string, PrefValue>;

    // JSON has no NaN or infinity: such a value is left out, named once through
    // `unsavable`, so that one bad value never makes the whole store unreadable.
    static std::string Write(const Values& values, FailureNotice& unsavable);
};

}  // namespace engine
