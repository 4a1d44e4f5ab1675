#include "engine/loop/HookLists.h"

#include "engine/core/Scene.h"

namespace engine {

void HookLists::Refresh(const Scene& scene) {
    if (built_ && builtVersion_ == scene.GetStructureVersion()) return;
    all_.clear();
    fixedUpdate_.clear();
    update_.clear();
    lateUpdate_.clear();
    scene.CollectActiveComponents(all_);
    for (Component* c : all_) {
        if (c->HasHook(Component::kFixedUpdate)) fixedUpdate_.push_back(c);
        if (c->HasHook(Component::kUpdate)) update_.push_back(c);
        if (c->HasHook(Component::kLateUpdate)) lateUpdate_.push_back(c);
    }
    builtVersion_ = scene.GetStructureVersion();
    built_ = true;
}

}  // namespace engine
