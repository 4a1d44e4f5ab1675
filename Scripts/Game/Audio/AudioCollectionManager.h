#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tavimo {

// One kind of sound: the audio sources below its object, played in turn, with an optional
// minimum time between two starts.
class AudioCollectionManager : public engine::Behaviour {
public:
    float CoolOffTime = 0.0f;
    double LastPlayTime = -1.0;
    std::vector<engine::Ref<engine::AudioSource>> Audios;
    int CurIdx = 0;

    void Awake() override;
    // Plays the next source unless the cool-off holds or that source still sounds; a request
    // that cannot play is dropped, not queued. Returns whether it played.
    bool PlayAudio();

private:
    bool IsCoolingOff() const;
};

}  // namespace tavimo
