/*
 * Passes each handle call to the manager with the handle's index and generation, which together
 * name one tween even after its record is reused.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"

namespace engine {

Tween& Tween::Ease(engine::Ease ease) {
    if (manager_) manager_->SetEase(index_, generation_, ease);
    return *this;
}

Tween& Tween::Delay(float seconds) {
    if (manager_) manager_->SetDelay(index_, generation_, seconds);
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    if (manager_) manager_->SetOnComplete(index_, generation_, std::move(callback));
    return *this;
}

void Tween::Kill(bool complete) {
    if (manager_) manager_->Kill(index_, generation_, complete);
}

// A default handle has no manager and so reports inactive.
bool Tween::IsActive() const { return manager_ && manager_->IsActive(index_, generation_); }

}  // namespace engine
