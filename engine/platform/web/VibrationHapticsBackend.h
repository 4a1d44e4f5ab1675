#pragma once
#include "engine/platform/haptics/HapticsBackend.h"

namespace engine {

// Haptics through the browser's Vibration API (navigator.vibrate): phones with Chrome or
// Firefox feel the presets as short patterns; browsers without the API stay silent.
class VibrationHapticsBackend : public HapticsBackend {
public:
    void Play(HapticTypes preset) override;
    void Stop() override;
};

}  // namespace engine
