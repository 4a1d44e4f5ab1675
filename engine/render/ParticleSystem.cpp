/*
 * Keeps a burst's state as a start time and a flag; whether it still plays is worked out from the
 * game clock on demand. The flag stays set after the time runs out, which is how Update recognises
 * a burst that has just ended.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/loop/Time.h"

namespace engine {

void ParticleSystem::Play(bool withChildren) {
    playStartTime_ = Time::timeAsDouble;
    started_ = true;
    if (!withChildren) return;
    for (ParticleSystem* child : GetGameObject().GetComponentsInChildren<ParticleSystem>())
        if (child != this) child->Play(false);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::Stop(bool withChildren) {
    started_ = false;
    if (!withChildren) return;
    for (ParticleSystem* child : GetGameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (child != this) child->Stop(false);
}

void ParticleSystem::Update() {
    // A burst never played, or ended by Stop, has started_ false and so is not destroyed.
    if (stopAction != StopAction::Destroy || !started_ || IsPlaying()) return;
    started_ = false;
    Destroy(GetGameObject());
}

bool ParticleSystem::IsPlaying() const {
    return started_ && Time::timeAsDouble < playStartTime_ + duration + startLifetime;
}

}  // namespace engine
