#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/loop/RoutineRunner.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// The world: owns the root objects, the routines and tweens that run on them, and the
// queue of objects to destroy at the end of the frame. The most recently created scene that
// is still alive is the current one, which Instantiate and the tween functions use.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Current();

    GameObject& CreateGameObject(std::string name = "GameObject");
    int GetRootCount() const { return static_cast<int>(roots_.size()); }
    GameObject& GetRoot(int index) const { return *roots_.at(static_cast<size_t>(index)); }

    // The first component of type T in hierarchy order, on an active object unless asked.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // The first active object with this name, in hierarchy order.
    GameObject* Find(const std::string& name) const;

    template <class F>
    void ForEachInHierarchy(bool includeInactive, F&& visit) const;

    RoutineRunner& Routines() { return *routines_; }
    TweenManager& Tweens() { return *tweens_; }

    // Every component of an active object, in hierarchy order, appended to `out`.
    void CollectActiveComponents(std::vector<Component*>& out) const;
    // Grows whenever objects or components are added, removed, moved or switched on, so that
    // lists built from the hierarchy know when to be built again. Switching an object off
    // leaves it alone: such a list still holds its components, each in its place, and a walk
    // of it skips those that are not active.
    std::uint64_t GetStructureVersion() const { return structureVersion_; }
    void NoteStructureChange() { ++structureVersion_; }
    // Grows whenever a component is switched on or off, goes idle or wakes, so that the frame
    // loop knows when to sort out again whom its walks call. Becoming callable (switched on,
    // woken) is also counted apart: it can add a call to a walk under way.
    void NoteHookStateChange(bool becameCallable) {
        ++hookStateVersion_;
        if (becameCallable) ++wakeCount_;
    }
    std::uint64_t GetHookStateVersion() const { return hookStateVersion_; }
    std::uint64_t GetWakeCount() const { return wakeCount_; }
    // Frees what Destroy marked (their OnDisable and OnDestroy first). The frame loop calls
    // it at the end of every frame.
    void FlushDestroys();
    bool HasPendingDestroys() const { return !destroyQueue_.empty(); }

    // Components that have awoken and are enabled but have not started yet; the frame loop
    // skips its Start walk while there are none. One that awoke disabled (a renderer switched
    // off by a setting) is counted once it is enabled, since only then can it start.
    int GetPendingStartCount() const { return pendingStarts_; }
    void StartComponent(Component& component);

    // While the frame loop walks the components nothing may be freed under it.
    void SetWalking(bool walking) { walking_ = walking; }
    bool IsWalking() const { return walking_; }

    // Life-cycle transitions, used by GameObject and Behaviour.
    void AwakeAndEnable(Component& component);
    void RefreshEnabledState(Component& component);
    void OnBecameActive(GameObject& root);
    void OnBecameInactive(GameObject& root);

private:
    friend class GameObject;
    friend void Destroy(Object* object);
    friend void DestroyImmediate(Object* object);

    // Visits `root` whatever its own flag, then the descendants whose own flags are on.
    template <class F>
    static void WalkOwnActive(GameObject& root, F&& visit);
    void QueueDestroy(Object& object);
    void DestroyNow(Object& object);
    void DestroyGameObjectNow(GameObject& go);
    void DestroyComponentNow(Component& component);
    void RunDestroyHooks(GameObject& go);
    void RunDestroyHooks(Component& component);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Ref<Object>> destroyQueue_;
    std::unique_ptr<RoutineRunner> routines_;
    std::unique_ptr<TweenManager> tweens_;
    Scene* previous_ = nullptr;
    bool walking_ = false;
    int pendingStarts_ = 0;
    std::uint64_t structureVersion_ = 0;
    std::uint64_t hookStateVersion_ = 0;
    std::uint64_t wakeCount_ = 0;
};

template <class F>
void Scene::ForEachInHierarchy(bool includeInactive, F&& visit) const {
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->ForEachInHierarchy(includeInactive, visit);
}

template <class F>
void Scene::WalkOwnActive(GameObject& root, F&& visit) {
    visit(root);
    for (size_t i = 0; i < root.children_.size(); ++i)
        if (root.children_[i]->activeSelf_) WalkOwnActive(*root.children_[i], visit);
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachInHierarchy(includeInactive, [&](GameObject& go) {
        if (!found) found = go.GetComponent<T>();
    });
    return found;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachInHierarchy(includeInactive, [&](GameObject& go) {
        for (int i = 0; i < go.GetComponentCount(); ++i)
            if (auto* t = dynamic_cast<T*>(&go.GetComponentAt(i))) out.push_back(t);
    });
    return out;
}

}  // namespace engine
