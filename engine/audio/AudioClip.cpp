/*
 * Holds a sound's samples and derives its length from their count and rate.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

namespace engine {

// A rate of zero or less becomes 44100, so GetLength never divides by zero.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate > 0 ? sampleRate : 44100) {}

std::shared_ptr<const AudioClip> AudioClip::Silent(std::string name, float seconds, int sampleRate) {
    // Half a second at 44100 gives 22050 samples.
    const auto count = static_cast<size_t>(seconds > 0.0f ? seconds * static_cast<float>(sampleRate) : 0.0f);
    return std::make_shared<AudioClip>(std::move(name), std::vector<float>(count, 0.0f), sampleRate);
}

float AudioClip::GetLength() const {
    return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
}

}  // namespace engine
