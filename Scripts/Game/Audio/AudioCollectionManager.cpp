#include "Scripts/Game/Audio/AudioCollectionManager.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"

namespace tavimo {

void AudioCollectionManager::Awake() {
    Audios.clear();
    for (engine::AudioSource* source : GetGameObject().GetComponentsInChildren<engine::AudioSource>())
        Audios.emplace_back(source);
}

// The first request always plays (LastPlayTime starts at -1), and so does one after a play
// at game time 0.
bool AudioCollectionManager::IsCoolingOff() const {
    return CoolOffTime > std::numeric_limits<float>::denorm_min() && LastPlayTime > 0.0 &&
           engine::Time::timeAsDouble - LastPlayTime < CoolOffTime;
}

bool AudioCollectionManager::PlayAudio() {
    if (IsCoolingOff() || Audios.empty()) return false;
    engine::AudioSource* source = Audios[static_cast<size_t>(CurIdx)].Get();
    if (!source || source->IsPlaying()) return false;
    source->Play();
    CurIdx = (CurIdx + 1) % static_cast<int>(Audios.size());
    LastPlayTime = engine::Time::timeAsDouble;
    return true;
}

}  // namespace tavimo
