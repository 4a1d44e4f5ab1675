/*
 * Plays a collection's next sound and reports the request even when nothing started.
 */
#include "Scripts/Game/Audio/AudioManager.h"

namespace tavimo {

void AudioManager::Play(const char* op, const engine::Ref<AudioCollectionManager>& collection) {
    const bool played = collection && collection->PlayAudio();
    SoundRequested.Emit(op, played);
}

}  // namespace tavimo
