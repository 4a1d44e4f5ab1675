#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// A copy belongs to no object yet and has run no hook; it keeps the cloner of its type.
Component::Component(const Component& other) : Object(other), cloner_(other.cloner_), hooks_(other.hooks_) {}

void Component::SetIdle(bool idle) {
    if (idle_ == idle) return;
    idle_ = idle;
    if (Scene* scene = gameObject_ ? gameObject_->GetScene() : nullptr) scene->NoteHookStateChange(!idle);
}

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

bool Component::IsActiveAndEnabled() const {
    return gameObject_ && gameObject_->IsActiveInHierarchy() && IsEnabled();
}

}  // namespace engine
