/*
 * Adds tones and noise sample by sample into a buffer whose size is fixed on construction. Each
 * Add works out its event's sample count, shapes every sample with Envelope and hands it to Mix,
 * which places it and sums it with what is there. Nothing limits the sum, so overlapping events
 * can exceed 1.
 */
#include "tools/sounds/Synth.h"

#include <cmath>

namespace tavimo::sounds {
namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr float kFadeOut = 0.006f;

// xorshift32: the same noise on every machine, from its seed.
float NextNoise(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

// One-pole filter coefficient for a cut-off frequency.
float Coefficient(float hz, int rate) { return 1.0f - std::exp(static_cast<float>(-kTwoPi) * hz / static_cast<float>(rate)); }
}  // namespace

Synth::Synth(int sampleRate, float seconds, bool loop)
    : rate_(sampleRate), loop_(loop), samples_(static_cast<size_t>(std::lround(seconds * static_cast<float>(sampleRate)))) {}

float Synth::Envelope(float t, const Shape& shape) {
    const float rise = shape.attack > 0.0f && t < shape.attack ? t / shape.attack : 1.0f;
    // The decay starts only once the attack is over, and shape.decay must not be 0.
    const float fall = std::exp(-std::fmax(0.0f, t - shape.attack) / shape.decay);
    const float left = shape.length - t;
    // The last 6 ms ramp down to zero whatever level the decay has reached: 3 ms before the end
    // the factor is 0.5.
    const float tail = left < kFadeOut ? std::fmax(0.0f, left / kFadeOut) : 1.0f;
    return rise * fall * tail;
}

void Synth::Mix(float start, int index, float value) {
    const long at = std::lround(start * static_cast<float>(rate_)) + index;
    const auto n = static_cast<long>(samples_.size());
    if (loop_) {
        // The second modulo brings negative positions into range: with n at 100, -3 goes to 97 and
        // 105 to 5.
        samples_[static_cast<size_t>(((at % n) + n) % n)] += value;
    } else if (at >= 0 && at < n) {
        samples_[static_cast<size_t>(at)] += value;
    }
}

void Synth::Add(const Tone& tone) {
    const int count = static_cast<int>(tone.shape.length * static_cast<float>(rate_));
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate_);
        // Gliding from 300 to 760 Hz with a glide of 0.05, the pitch is about 591 Hz after 0.05 s.
        const float freq = tone.endFreq > 0.0f ? tone.endFreq + (tone.freq - tone.endFreq) * std::exp(-t / tone.glide) : tone.freq;
        // Kept within one turn so that long notes stay precise; fmRatio is a whole number.
        phase = std::fmod(phase + kTwoPi * static_cast<double>(freq) / rate_, kTwoPi);
        const float env = Envelope(t, tone.shape);
        const auto p = static_cast<float>(phase);
        // The modulation depth follows the envelope, so a bell note starts bright and grows purer
        // as it fades.
        const float modulated = p + tone.fmIndex * env * std::sin(p * tone.fmRatio);
        const float wave = std::sin(modulated) + tone.second * std::sin(2.0f * p) + tone.third * std::sin(3.0f * p);
        Mix(tone.shape.start, i, tone.shape.gain * env * wave);
    }
}

void Synth::Add(const Noise& noise) {
    const int count = static_cast<int>(noise.shape.length * static_cast<float>(rate_));
    // The names cross over: the low-pass is cut at highHz, while the filter at lowHz tracks what
    // lies below the band so that it can be subtracted.
    const float low = Coefficient(noise.highHz, rate_);
    const float high = Coefficient(noise.lowHz, rate_);
    // A zero state would stay zero in xorshift and give a constant instead of noise.
    std::uint32_t state = noise.seed ? noise.seed : 1u;
    float lowPassed = 0.0f;
    float drift = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate_);
        lowPassed += low * (NextNoise(state) - lowPassed);
        drift += high * (lowPassed - drift);
        Mix(noise.shape.start, i, noise.shape.gain * Envelope(t, noise.shape) * (lowPassed - drift));
    }
}

}  // namespace tavimo::sounds
