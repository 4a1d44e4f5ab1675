/*
 * Keeps presets in a list and stops as a bare count, so their relative order is not recorded.
 */
#include "engine/platform/haptics/RecordingHapticsBackend.h"

namespace engine {

void RecordingHapticsBackend::Play(HapticTypes preset) { played_.push_back(preset); }
void RecordingHapticsBackend::Stop() { ++stops_; }

void RecordingHapticsBackend::Clear() {
    played_.clear();
    stops_ = 0;
}

}  // namespace engine
