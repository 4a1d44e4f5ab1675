#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/audio/VoiceOrder.h"

namespace engine {

// The audio thread's half of the mixer: it owns the play positions and mixes the voices
// the orders describe into a mono float buffer, then limits the sum. No locks, no
// allocation: it runs inside the device callback.
//
// Clips at any sample rate are read at the output rate with linear interpolation. Gain
// changes glide over one buffer and a stopped voice fades out over one buffer, so that
// switching the music off or cutting a sound short does not click.
class VoiceRenderer {
public:
    using Orders = std::array<VoiceOrder, kMixerVoices>;
    using Reports = std::array<VoiceReport, kMixerVoices>;

    explicit VoiceRenderer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : 44100) {}

    // Overwrites `out` with `frames` mixed samples and tells, per voice, what it did.
    void Render(const Orders& orders, Reports& reports, float* out, int frames);

private:
    struct Voice {
        const float* samples = nullptr;
        std::size_t length = 0;
        double position = 0.0;
        double step = 1.0;
        float gain = 0.0f;
        float targetGain = 0.0f;
        bool loop = false;
        bool active = false;
        bool stopping = false;
        std::uint32_t generation = 0;
    };

    void Take(Voice& voice, const VoiceOrder& order) const;
    static void Mix(Voice& voice, float* out, int frames);
    static void Skip(Voice& voice, int frames);
    static bool Advance(Voice& voice);

    std::array<Voice, kMixerVoices> voices_{};
    int outputRate_;
};

}  // namespace engine
