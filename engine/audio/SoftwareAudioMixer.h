#pragma once
#include <array>
#include <memory>
#include <mutex>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/VoiceRenderer.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;

// The mixer that really sounds: each playing source gets one of a fixed set of voices.
// The game thread writes what each voice should play (clip, gain after the listener's
// volume, loop) into a table; the audio thread copies that table at the start of each
// buffer and hands back a small report per voice. The lock guards those two copies and
// nothing else, so neither thread ever waits on the other's work, and the audio thread
// never allocates.
//
// A clip stays alive (held here) until the audio thread has reported that its voice no
// longer reads it. Whether a source is playing follows the audio thread's reports, so it
// ends when the clip really has finished sounding.
class SoftwareAudioMixer final : public AudioMixer {
public:
    explicit SoftwareAudioMixer(int outputRate) : renderer_(outputRate) {}

    // Game thread.
    void Play(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    bool IsPlaying(const AudioSource& source) const override;
    // Once a frame: hands the sources' current volumes (and the listener's) to their
    // voices, stops the voices of sources that are gone, frees finished voices.
    void Update();

    // Audio thread: the device callback's whole work.
    void Render(float* out, int frames);

private:
    struct Slot {
        Ref<AudioSource> source;
        std::shared_ptr<const AudioClip> clip;
    };

    int FindSlot(const AudioSource& source) const;
    int TakeFreeSlot();
    bool IsFree(std::size_t v) const;
    bool IsSounding(std::size_t v) const;
    void Start(std::size_t v, AudioSource& source);
    void StopVoice(std::size_t v);
    void PullReports() const;
    void Publish();

    std::array<Slot, kMixerVoices> slots_{};
    VoiceRenderer::Orders orders_{};
    mutable VoiceRenderer::Reports reports_{};

    mutable std::mutex exchange_;
    VoiceRenderer::Orders sharedOrders_{};
    VoiceRenderer::Reports sharedReports_{};

    VoiceRenderer renderer_;
    VoiceRenderer::Orders audioOrders_{};
    VoiceRenderer::Reports audioReports_{};
};

}  // namespace engine
