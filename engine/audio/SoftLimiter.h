#pragma once

namespace engine {

// Clipping protection for the mixed signal. Below the knee the signal passes untouched;
// above it, the excess is bent smoothly (tanh) towards full scale, so that many sounds at
// once get softer at their peaks instead of cracking at ±1. The curve and its slope are
// continuous at the knee, and the output never goes beyond ±1.
class SoftLimiter {
public:
    static constexpr float kKnee = 0.8f;
    static float Apply(float sample);
};

}  // namespace engine
