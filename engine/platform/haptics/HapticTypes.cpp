/*
 * Gives presets their names and tells the playable ones from the rest by number.
 */
#include "engine/platform/haptics/HapticTypes.h"

namespace engine {

const char* ToString(HapticTypes preset) {
    switch (preset) {
        case HapticTypes::None: return "None";
        case HapticTypes::Selection: return "Selection";
        case HapticTypes::Success: return "Success";
        case HapticTypes::Warning: return "Warning";
        case HapticTypes::Failure: return "Failure";
        case HapticTypes::LightImpact: return "LightImpact";
        case HapticTypes::MediumImpact: return "MediumImpact";
        case HapticTypes::HeavyImpact: return "HeavyImpact";
        case HapticTypes::RigidImpact: return "RigidImpact";
        case HapticTypes::SoftImpact: return "SoftImpact";
    }
    // Reached by a number cast to the enum that matches no member, such as 9.
    return "Unknown";
}

bool IsPlayable(HapticTypes preset) {
    const int n = static_cast<int>(preset);
    // Relies on the playable presets being contiguous, 0 to 8, so -1 and 9 both fail. A preset
    // added after SoftImpact needs this upper bound moved.
    return n >= static_cast<int>(HapticTypes::Selection) && n <= static_cast<int>(HapticTypes::SoftImpact);
}

}  // namespace engine
