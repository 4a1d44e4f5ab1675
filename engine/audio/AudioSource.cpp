/*
 * Tracks a source's start time and started flag, and leaves sound output to the current mixer.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/loop/Time.h"

namespace engine {

void AudioSource::Play() {
    if (!clip) return;
    // Set before the mixer is called, so it sees the new start.
    playStartTime_ = Time::timeAsDouble;
    started_ = true;
    AudioMixer::Current().Play(*this);
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::Stop() {
    if (!started_) return;
    started_ = false;
    AudioMixer::Current().Stop(*this);
}

// started_ stays true after a clip runs out, so the mixer decides.
bool AudioSource::IsPlaying() const { return started_ && AudioMixer::Current().IsPlaying(*this); }

float AudioSource::GetEffectiveVolume() const {
    return ignoreListenerVolume ? volume : volume * AudioListener::GetVolume();
}

}  // namespace engine
