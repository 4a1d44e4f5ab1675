/*
 * Keeps the object tree's ownership links, scene pointers and cached activity in step. Link and
 * Unlink move the owning pointer between child lists and scene roots; creation and reparenting
 * both go through Link. SetSceneRecursive then refreshes the cache down the subtree, and only
 * afterwards are the scene's activation hooks called, so hooks see the finished state. Changes to
 * the tree also raise the scene's structure version.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children and components go first, while the transform they may read is still alive.
    children_.clear();
    components_.clear();
}

void GameObject::NoteStructureChange() const {
    if (scene_) scene_->NoteStructureChange();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = IsActiveInHierarchy();
    activeSelf_ = active;
    SetSceneRecursive(scene_);
    // Under an inactive parent the cached value is false before and after, so flipping the own
    // flag runs no hooks.
    if (!scene_ || wasActive == IsActiveInHierarchy()) return;
    // Lists built from the hierarchy may keep the components of an object switched off, in
    // their places, as long as whoever walks them skips the inactive: a merge that empties a
    // group then costs no rebuild of every list.
    if (!active) {
        scene_->OnBecameInactive(*this);
        return;
    }
    NoteStructureChange();
    scene_->OnBecameActive(*this);
}

GameObject& GameObject::CreateChild(std::string name) {
    GameObject& child = Link(std::make_unique<GameObject>(std::move(name)), this, scene_);
    return child;
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (const auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_) return;
    // The walk starts at `parent` itself, so making an object its own parent is refused too.
    for (const GameObject* p = parent; p; p = p->parent_)
        if (p == this) throw std::logic_error("SetParent: '" + name_ + "' cannot become a child of its own descendant");
    Scene* scene = parent ? parent->scene_ : scene_;
    if (!scene && !parent) throw std::logic_error("SetParent: '" + name_ + "' is outside any scene and needs a parent");
    const bool wasActive = IsActiveInHierarchy();
    // Reparenting appends, so the object becomes the last sibling even when it returns to a former
    // parent.
    Link(Unlink(), parent, scene);
    const bool isActive = IsActiveInHierarchy();
    if (wasActive == isActive) return;
    if (isActive)
        scene_->OnBecameActive(*this);
    else if (scene)
        scene->OnBecameInactive(*this);
}

std::unique_ptr<GameObject> GameObject::Unlink() {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    // `scene_` still names the old scene here, so that scene learns of the removal.
    NoteStructureChange();
    return self;
}

GameObject& GameObject::Link(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene) {
    GameObject& go = *object;
    go.parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(object));
    else
        scene->roots_.push_back(std::move(object));
    // Needs `parent_` set first, because activity is derived from the parent's cached value.
    go.SetSceneRecursive(scene);
    go.transform_.Invalidate();
    go.NoteStructureChange();
    return go;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    // The parent's cache must already be current, hence the top-down order: an object switched on
    // below an inactive parent gets false, and so do its children.
    activeInHierarchy_ = scene && activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    NoteStructureChange();
    // Cached activity is true only with a scene set, so `scene_` needs no null test.
    if (IsActiveInHierarchy()) scene_->AwakeAndEnable(c);
    return c;
}

}  // namespace engine
