#include "engine/loop/TickScheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A display frame exactly on a tick's time counts that tick despite rounding: 60 Hz frames
// then run one tick each, never none and two.
constexpr double kTolerance = 1e-6;

}  // namespace

// Ticks are counted from the origin rather than summed frame by frame, so no rounding
// builds up over a long session.
double TickScheduler::DueAt(double now) const { return std::floor((now - origin_) / kTickSeconds + kTolerance); }

int TickScheduler::TicksDue(double now) {
    lastNow_ = now;
    const double owed = DueAt(now) - static_cast<double>(ticksRan_);
    if (owed <= 0.0) return 0;
    if (owed > kMaxTicksPerFrame) origin_ += (owed - kMaxTicksPerFrame) * kTickSeconds;
    return static_cast<int>(std::min<double>(owed, kMaxTicksPerFrame));
}

double TickScheduler::Lead() const {
    const double ahead = (lastNow_ - origin_) / kTickSeconds - static_cast<double>(ticksRan_);
    return std::clamp(ahead, 0.0, 1.0);
}

void TickScheduler::Restart(double now) {
    origin_ = now - static_cast<double>(ticksRan_) * kTickSeconds;
    lastNow_ = now;
}

}  // namespace engine
