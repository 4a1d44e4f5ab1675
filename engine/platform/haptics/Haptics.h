#pragma once
#include <functional>
#include <memory>

#include "engine/platform/haptics/HapticTypes.h"
#include "engine/platform/haptics/HapticsBackend.h"
#include "engine/platform/haptics/RecordingHapticsBackend.h"

namespace engine {

// The haptics service the game calls. The vibration setting drives the enable flag; while
// it is off, Play does nothing at all, so callers never check the setting themselves.
class Haptics {
public:
    using Observer = std::function<void(HapticTypes preset)>;

    // Plays a preset if haptics are enabled; None and unknown numbers play nothing.
    static void Play(HapticTypes preset);
    // Ends whatever is playing, enabled or not.
    static void Stop();

    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // nullptr: no device (the desktop without a gamepad, and the start-up state).
    static void UseBackend(std::unique_ptr<HapticsBackend> backend);
    // Called for every preset actually played, e.g. for the headless event log.
    static void SetObserver(Observer observer);

    // Enabled, no device, no observer.
    static void Reset();
};

}  // namespace engine
