#pragma once
#include "engine/platform/haptics/HapticTypes.h"

namespace engine {

// The device side of haptics: a recorder in tests, a gamepad or the browser's vibration
// where there is one. Haptics only calls Play for presets that should be felt.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;

    virtual void Play(HapticTypes preset) = 0;
    virtual void Stop() = 0;
};

}  // namespace engine
