/*
 * Bends samples above the knee towards full scale, keeping their sign.
 */
#include "engine/audio/SoftLimiter.h"

#include <cmath>

namespace engine {

float SoftLimiter::Apply(float sample) {
    const float magnitude = std::fabs(sample);
    if (magnitude <= kKnee) return sample;
    const float headroom = 1.0f - kKnee;
    // Input 1.0 gives 0.8 + 0.2 * tanh(1), about 0.952.
    const float bent = kKnee + headroom * std::tanh((magnitude - kKnee) / headroom);
    return sample < 0.0f ? -bent : bent;
}

}  // namespace engine
