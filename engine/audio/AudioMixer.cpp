/*
 * Routes sources to one process-wide mixer, falling back to a silent one that judges playback by
 * game time.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSource.h"
#include "engine/loop/Time.h"

namespace engine {
namespace {
NullAudioMixer g_nullMixer;
AudioMixer* g_mixer = &g_nullMixer;
}  // namespace

AudioMixer& AudioMixer::Current() { return *g_mixer; }
// The mixer is not owned: uninstall it before destroying it.
void AudioMixer::Install(AudioMixer* mixer) { g_mixer = mixer ? mixer : &g_nullMixer; }

void NullAudioMixer::Play(AudioSource&) {}
void NullAudioMixer::Stop(AudioSource&) {}

bool NullAudioMixer::IsPlaying(const AudioSource& source) const {
    if (!source.IsStarted() || !source.clip) return false;
    if (source.loop) return true;
    // A two-second clip started at 10.0 ends at 12.0.
    return Time::timeAsDouble < source.GetPlayStartTime() + source.clip->GetLength();
}

}  // namespace engine
