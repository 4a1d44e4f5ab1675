/*
 * Builds a call's JSON with only the fields its kind uses, kept in insertion order.
 */
#include "engine/platform/analytics/AnalyticsCall.h"

#include "engine/platform/io/JsonFloat.h"

namespace engine {

nlohmann::ordered_json AnalyticsCall::ToJson() const {
    nlohmann::ordered_json j{{"call", kind}};
    if (kind == kCustom) {
        j["name"] = name;
    } else if (kind == kGameFinished) {
        j["completed"] = completed;
        // Plain widening would turn 0.1f into 0.10000000149…; this gives 0.1.
        j["score"] = JsonFloat(score);
        j["level"] = level;
    } else {
        j["level"] = level;
    }
    return j;
}

}  // namespace engine
