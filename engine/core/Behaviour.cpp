/*
 * Passes switching and routine calls on to the scene that holds the object. Without a scene,
 * SetEnabled only stores the flag and the routine calls do nothing. The component must already be
 * attached, since each path that reaches the scene goes through GetGameObject.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the scene is told, so that code it runs sees the new state.
    enabled_ = enabled;
    Scene* scene = GetGameObject().GetScene();
    if (!scene) return;
    scene->NoteHookStateChange(enabled);
    scene->RefreshEnabledState(*this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    Scene* scene = GetGameObject().GetScene();
    if (!scene || !GetGameObject().IsActiveInHierarchy()) return {};
    return scene->Routines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
    if (Scene* scene = GetGameObject().GetScene()) scene->Routines().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    if (Scene* scene = GetGameObject().GetScene()) scene->Routines().StopAll(*this);
}

}  // namespace engine
