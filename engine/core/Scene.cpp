#include "engine/core/Scene.h"

#include <stdexcept>

namespace engine {
namespace {
Scene* g_current = nullptr;
}

Scene::Scene()
    : routines_(std::make_unique<RoutineRunner>()), tweens_(std::make_unique<TweenManager>()), previous_(g_current) {
    g_current = this;
}

// Tearing the world down runs no hooks: routines and tweens go first, so nothing they hold
// outlives the objects, then the objects themselves.
Scene::~Scene() {
    routines_.reset();
    tweens_.reset();
    destroyQueue_.clear();
    roots_.clear();
    if (g_current == this) g_current = previous_;
}

Scene* Scene::Current() { return g_current; }

GameObject& Scene::CreateGameObject(std::string name) {
    return GameObject::Link(std::make_unique<GameObject>(std::move(name)), nullptr, this);
}

GameObject* Scene::Find(const std::string& name) const {
    GameObject* found = nullptr;
    ForEachInHierarchy(false, [&](GameObject& go) {
        if (!found && go.GetName() == name) found = &go;
    });
    return found;
}

void Scene::CollectActiveComponents(std::vector<Component*>& out) const {
    ForEachInHierarchy(false, [&](GameObject& go) {
        for (int i = 0; i < go.GetComponentCount(); ++i) out.push_back(&go.GetComponentAt(i));
    });
}

void Scene::AwakeAndEnable(Component& component) {
    if (!component.awoken_) {
        component.awoken_ = true;
        component.Awake();
    }
    RefreshEnabledState(component);
}

void Scene::RefreshEnabledState(Component& component) {
    const bool shouldBeEnabled = component.awoken_ && !component.IsDestroyPending() && component.IsActiveAndEnabled();
    if (shouldBeEnabled == component.enabledHookCalled_) return;
    component.enabledHookCalled_ = shouldBeEnabled;
    // Only an enabled component can be started: a disabled one waits without costing a walk.
    if (!component.started_) pendingStarts_ += shouldBeEnabled ? 1 : -1;
    if (shouldBeEnabled)
        component.OnEnable();
    else
        component.OnDisable();
}

// Hooks may add components or children, or switch objects off again: the walk goes by index
// and re-checks activity before every component.
void Scene::OnBecameActive(GameObject& root) {
    root.ForEachInHierarchy(false, [&](GameObject& go) {
        for (size_t i = 0; i < go.components_.size(); ++i) {
            if (!go.IsActiveInHierarchy()) return;
            AwakeAndEnable(*go.components_[i]);
        }
    });
}

// `root` itself is already switched off; its subtree is walked as it was while active.
void Scene::OnBecameInactive(GameObject& root) {
    WalkOwnActive(root, [&](GameObject& go) {
        for (size_t i = 0; i < go.components_.size(); ++i) {
            Component& c = *go.components_[i];
            RefreshEnabledState(c);
            routines_->StopAll(c);
        }
    });
}

// Everything below a marked object is marked too, so that no hook but OnDisable and
// OnDestroy reaches any of it before the end of the frame.
void Scene::QueueDestroy(Object& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyQueue_.push_back(Ref<Object>(&object));
    auto* go = dynamic_cast<GameObject*>(&object);
    if (!go) return;
    go->ForEachInHierarchy(true, [](GameObject& node) {
        node.destroyPending_ = true;
        for (auto& c : node.components_) c->destroyPending_ = true;
    });
}

void Scene::FlushDestroys() {
    // OnDestroy may destroy more; those are freed in the same flush.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        if (Object* object = destroyQueue_[i].Get()) DestroyNow(*object);
    }
    destroyQueue_.clear();
}

void Scene::DestroyNow(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object))
        DestroyGameObjectNow(*go);
    else if (auto* component = dynamic_cast<Component*>(&object))
        DestroyComponentNow(*component);
}

void Scene::StartComponent(Component& component) {
    if (component.started_) return;
    component.started_ = true;
    if (component.enabledHookCalled_) --pendingStarts_;
    component.Start();
}

void Scene::RunDestroyHooks(Component& component) {
    if (component.awoken_ && !component.started_) {
        component.started_ = true;  // it never will now
        if (component.enabledHookCalled_) --pendingStarts_;
    }
    component.destroyPending_ = true;
    RefreshEnabledState(component);
    routines_->StopAll(component);
    if (component.awoken_) component.OnDestroy();
}

void Scene::RunDestroyHooks(GameObject& go) {
    go.destroyPending_ = true;
    go.ForEachInHierarchy(true, [&](GameObject& node) {
        for (size_t i = 0; i < node.components_.size(); ++i) RunDestroyHooks(*node.components_[i]);
    });
}

void Scene::DestroyGameObjectNow(GameObject& go) {
    RunDestroyHooks(go);
    go.Unlink();  // the returned owner frees the tree here
}

void Scene::DestroyComponentNow(Component& component) {
    RunDestroyHooks(component);
    GameObject& go = component.GetGameObject();
    auto& list = go.components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            list.erase(it);
            go.NoteStructureChange();
            return;
        }
    }
}

static Scene* SceneOf(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) return go->GetScene();
    if (auto* c = dynamic_cast<Component*>(&object)) return c->GetGameObject().GetScene();
    return nullptr;
}

static bool IsDestroyable(Object& object) {
    return dynamic_cast<GameObject*>(&object) || dynamic_cast<Component*>(&object);
}

void Destroy(Object* object) {
    if (!object || !IsDestroyable(*object)) return;
    if (Scene* scene = SceneOf(*object))
        scene->QueueDestroy(*object);
    else
        DestroyImmediate(object);
}

void DestroyImmediate(Object* object) {
    if (!object || !IsDestroyable(*object)) return;
    Scene* scene = SceneOf(*object);
    if (scene && scene->walking_) throw std::logic_error("DestroyImmediate while the frame loop walks the scene; use Destroy");
    if (scene) {
        scene->DestroyNow(*object);
        return;
    }
    // Outside any scene (a template's tree): no hooks ran, none run now.
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (!go->GetParent()) throw std::logic_error("DestroyImmediate: a template's root is freed with its Template");
        go->Unlink();
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        auto& list = c->GetGameObject().components_;
        std::erase_if(list, [c](const auto& p) { return p.get() == c; });
    }
}

}  // namespace engine
