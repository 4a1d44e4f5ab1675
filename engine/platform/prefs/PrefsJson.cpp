#include "engine/platform/prefs/PrefsJson.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/platform/io/JsonFloat.h"

namespace engine {

using nlohmann::json;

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
