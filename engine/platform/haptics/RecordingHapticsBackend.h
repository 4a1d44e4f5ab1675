#pragma once
#include <vector>

#include "engine/platform/haptics/HapticsBackend.h"

namespace engine {

// Remembers what reached the device, for tests.
class RecordingHapticsBackend : public HapticsBackend {
public:
    void Play(HapticTypes preset) override;
    void Stop() override;

    // Every preset played, oldest first.
    const std::vector<HapticTypes>& Played() const { return played_; }
    int StopCount() const { return stops_; }
    void Clear();

private:
    std::vector<HapticTypes> played_;
    int stops_ = 0;
};

}  // namespace engine
