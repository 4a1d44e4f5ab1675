/*
 * Measures sample buffers as linear peak and RMS values, converts such values to decibels and
 * scales a buffer to a target level. Balance takes a loudness the caller has measured, finds the
 * peak itself and applies one gain in place, so earlier measurements no longer hold afterwards.
 */
#include "tools/sounds/Loudness.h"

#include <algorithm>
#include <cmath>

namespace tavimo::sounds {

float Loudness::Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

float Loudness::Rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float Loudness::LoudestWindowRms(const std::vector<float>& samples, int sampleRate, float windowSeconds) {
    // A clip shorter than the window is measured whole.
    const auto window = std::min(samples.size(), static_cast<size_t>(windowSeconds * static_cast<float>(sampleRate)));
    if (window == 0) return 0.0f;
    double sum = 0.0;
    for (size_t i = 0; i < window; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    double loudest = sum;
    for (size_t i = window; i < samples.size(); ++i) {
        // One sample enters the sum and one leaves, so the search stays a single pass.
        sum += static_cast<double>(samples[i]) * samples[i] - static_cast<double>(samples[i - window]) * samples[i - window];
        loudest = std::max(loudest, sum);
    }
    return static_cast<float>(std::sqrt(std::max(0.0, loudest) / static_cast<double>(window)));
}

float Loudness::ToDb(float linear) { return linear > 0.0f ? 20.0f * std::log10(linear) : -120.0f; }

void Loudness::Balance(std::vector<float>& samples, float measured, float targetDb, float peakCeilingDb) {
    const float peak = Peak(samples);
    if (measured <= 0.0f || peak <= 0.0f) return;
    const float byLoudness = std::pow(10.0f, targetDb / 20.0f) / measured;
    const float byPeak = std::pow(10.0f, peakCeilingDb / 20.0f) / peak;
    // The smaller gain wins: measured 0.05 with a -20 dB target asks for 2, but a peak of 0.8
    // under a 0 dB ceiling allows only 1.25.
    const float gain = std::min(byLoudness, byPeak);
    for (float& s : samples) s *= gain;
}

}  // namespace tavimo::sounds
