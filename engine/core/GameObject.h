#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A node of the scene: a name, an own active flag, a layer, a Transform, ordered components
// and ordered children, which it owns. An object outside any scene (a template's tree) is
// never active in the hierarchy, so none of its hooks run.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    int GetLayer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer == layer_) return;
        layer_ = layer;
        ++layerChanges_;
    }
    // Grows whenever any object's layer changes, so that physics, which filters shapes by
    // layer, need not ask every collider's object each step.
    static std::uint64_t GetLayerChangeCount() { return layerChanges_; }

    bool IsActiveSelf() const { return activeSelf_; }
    // Cached: kept up to date by SetActive and by moves in and out of the scene, because
    // every hook call of the frame loop asks it.
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // A new child at the end of the child list, placed at the parent's origin.
    GameObject& CreateChild(std::string name);
    GameObject* GetParent() const { return parent_; }
    int GetChildCount() const { return static_cast<int>(children_.size()); }
    GameObject& GetChild(int index) const { return *children_.at(static_cast<size_t>(index)); }
    // The first direct child with this name, or nullptr.
    GameObject* FindChild(const std::string& name) const;
    // Moves this object (keeping its local pose) under `parent`, or to the scene root.
    void SetParent(GameObject* parent);

    // Adds a component; on an active object its Awake and OnEnable run inside the call.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same, appended to `out` so that a caller can reuse its list.
    template <class T>
    void GetComponentsInChildren(bool includeInactive, std::vector<T*>& out) const;

    int GetComponentCount() const { return static_cast<int>(components_.size()); }
    Component& GetComponentAt(int index) const { return *components_.at(static_cast<size_t>(index)); }

    // Visits this object and its descendants depth first, parent before children, children in
    // order; inactive subtrees are skipped unless includeInactive.
    template <class F>
    void ForEachInHierarchy(bool includeInactive, F&& visit);

private:
    friend class Scene;
    friend class Transform;  // walks the children when a pose changes, many times a step
    friend class TreeCloner;
    friend void DestroyImmediate(Object* object);

    Component& AttachComponent(std::unique_ptr<Component> component);
    // Unlinks this object from its parent (or the scene's roots) and hands over ownership.
    std::unique_ptr<GameObject> Unlink();
    // Links a detached object under `parent` (nullptr: a root of `scene`) without hooks.
    static GameObject& Link(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene);
    // Sets the scene and the cached activity of this object and its descendants.
    void SetSceneRecursive(Scene* scene);
    void NoteStructureChange() const;

    std::string name_;
    Transform transform_;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;

    static inline std::uint64_t layerChanges_ = 0;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    if constexpr (std::is_copy_constructible_v<T>) {
        static_cast<Component&>(*component).cloner_ = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    }
    static_cast<Component&>(*component).hooks_ = Component::HooksOf<T>();
    T* raw = component.get();
    AttachComponent(std::move(component));
    return *raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class F>
void GameObject::ForEachInHierarchy(bool includeInactive, F&& visit) {
    if (!includeInactive && !activeSelf_) return;
    visit(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInHierarchy(includeInactive, visit);
}

template <class T>
void GameObject::GetComponentsInChildren(bool includeInactive, std::vector<T*>& out) const {
    if (!includeInactive && !IsActiveInHierarchy()) return;
    const_cast<GameObject*>(this)->ForEachInHierarchy(includeInactive, [&](GameObject& go) {
        for (const auto& c : go.components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    });
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(includeInactive, out);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
    T* found = nullptr;
    const_cast<GameObject*>(this)->ForEachInHierarchy(includeInactive, [&](GameObject& go) {
        if (!found) found = go.GetComponent<T>();
    });
    return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->parent_) {
        if (!includeInactive && !go->IsActiveInHierarchy()) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
