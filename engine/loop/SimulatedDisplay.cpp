#include "engine/loop/SimulatedDisplay.h"

#include <algorithm>

namespace engine {

SimulatedDisplay::SimulatedDisplay(double hz, double jitter, std::uint64_t seed)
    : hz_(hz), jitter_(std::clamp(jitter, 0.0, 0.45)), state_(seed) {}

// SplitMix64, then the top 53 bits as a share in [0, 1): a value in [-1, 1).
double SimulatedDisplay::NextJitter() {
    state_ += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

// The first frame is on time, so a run starts where the headless one does.
double SimulatedDisplay::NextFrameTime() {
    const double period = 1.0 / hz_;
    const double offset = frame_ == 0 ? 0.0 : NextJitter() * jitter_ * period;
    return static_cast<double>(frame_++) * period + offset;
}

}  // namespace engine
