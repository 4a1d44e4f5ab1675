#pragma once

namespace tavimo {

// The game's haptic presets; each plays one preset of the haptics service, which does
// nothing while vibration is switched off.
class HapticFeedbackManager {
public:
    static void PlayHaptic_Success();
    static void PlayHaptic_Warning();
    static void PlayHaptic_Failure();
    static void PlayHaptic_Selection();
    static void PlayHaptic_RigidImpact();
    static void PlayHaptic_LightImpact();
    static void PlayHaptic_MediumImpact();
    static void PlayHaptic_HeavyImpact();
};

}  // namespace tavimo
