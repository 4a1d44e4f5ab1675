#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

// Sounds that can play at once. The game's collections hold about two dozen sources and
// the music; a play beyond this many is dropped.
constexpr std::size_t kMixerVoices = 32;

// What the game thread wants one voice of the mixer to play, as the audio thread copies it.
// A new generation starts the clip again from its beginning (or, with no samples, stops
// the voice); the same generation only updates gain and looping.
struct VoiceOrder {
    const float* samples = nullptr;
    std::size_t length = 0;
    int sampleRate = 0;
    float gain = 0.0f;
    bool loop = false;
    std::uint32_t generation = 0;
};

// What the audio thread last did with a voice: the generation it has taken on, and whether
// the voice is silent now (its clip ended, or it was stopped and has faded out).
struct VoiceReport {
    std::uint32_t generation = 0;
    bool finished = true;
};

}  // namespace engine
