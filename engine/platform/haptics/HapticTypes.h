#pragma once

namespace engine {

// The haptic presets, numbered as the game's calls expect them.
enum class HapticTypes : int {
    None = -1,
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

// The member's name ("MediumImpact"); "Unknown" for a number outside the list.
const char* ToString(HapticTypes preset);

// True for the presets that make the device vibrate (all but None and unknown numbers).
bool IsPlayable(HapticTypes preset);

}  // namespace engine
