#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Plays one clip with its own settings. Play() restarts the clip from its beginning.
class AudioSource : public Behaviour {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool ignoreListenerVolume = false;
    // Starts by itself when the scene starts it (after the Start of its parents, so a
    // manager above it has set its volume first): the music.
    bool playOnAwake = false;

    void Play();
    void Stop();
    bool IsPlaying() const;

    // Game time of the last Play, and whether it has not been stopped since.
    double GetPlayStartTime() const { return playStartTime_; }
    bool IsStarted() const { return started_; }
    // Volume after the listener's, as a mixer should use it.
    float GetEffectiveVolume() const;

    void Start() override;
    void OnDisable() override { Stop(); }

private:
    double playStartTime_ = 0.0;
    bool started_ = false;
};

}  // namespace engine
