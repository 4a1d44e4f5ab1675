#pragma once
#include "Scripts/Framework/QuelmSingleton.h"
#include "Scripts/Game/Audio/AudioCollectionManager.h"
#include "engine/core/Signal.h"

namespace tavimo {

// Every sound effect of the game goes through here. A collection left empty in the scene
// makes its sound silent.
class AudioManager : public QuelmSingleton<AudioManager> {
public:
    engine::Ref<AudioCollectionManager> ConfettiPopCollection;
    engine::Ref<AudioCollectionManager> TargetClearedCollection;
    engine::Ref<AudioCollectionManager> StarPopOutCollection;
    engine::Ref<AudioCollectionManager> PullCollection;
    engine::Ref<AudioCollectionManager> PushCollection;
    engine::Ref<AudioCollectionManager> BallCollectCollection;
    engine::Ref<AudioCollectionManager> BallPopCollection;

    // Raised for every request with the operation's name and whether a sound started.
    engine::Signal<const char*, bool> SoundRequested;

    void PlayConfettiPopAudio() { Play("PlayConfettiPopAudio", ConfettiPopCollection); }
    void PlayStarPopOut() { Play("PlayStarPopOut", StarPopOutCollection); }
    void PlayTargetCleared() { Play("PlayTargetCleared", TargetClearedCollection); }
    void PlayPull() { Play("PlayPull", PullCollection); }
    void PlayPush() { Play("PlayPush", PushCollection); }
    void PlayBallCollect() { Play("PlayBallCollect", BallCollectCollection); }
    void PlayBallPop() { Play("PlayBallPop", BallPopCollection); }

private:
    void Play(const char* op, const engine::Ref<AudioCollectionManager>& collection);
};

}  // namespace tavimo
