#pragma once

namespace engine {

class AudioSource;

// Where playing sources go. The null mixer plays nothing but keeps a source playing for its
// clip's length in game time, which is all the game can observe of a sound headless.
class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    virtual void Play(AudioSource& source) = 0;
    virtual void Stop(AudioSource& source) = 0;
    virtual bool IsPlaying(const AudioSource& source) const = 0;

    // The mixer sources use; the null mixer unless a platform installs another.
    static AudioMixer& Current();
    static void Install(AudioMixer* mixer);  // nullptr: back to the null mixer
};

class NullAudioMixer final : public AudioMixer {
public:
    void Play(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    bool IsPlaying(const AudioSource& source) const override;
};

}  // namespace engine
