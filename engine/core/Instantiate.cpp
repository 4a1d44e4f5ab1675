/*
 * Copies a tree of game objects in two passes, then puts the copy under a parent or at the root of
 * a scene. CopyTree clones objects and components top down, recording each original beside its
 * copy in the map; RetargetAll then moves the Refs that point inside the tree. Only after that is
 * the copy linked, placed and, if active, handed to the scene for its hooks.
 */
#include "engine/core/Instantiate.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/core/CloneContext.h"
#include "engine/core/Scene.h"

namespace engine {

Template::Template(std::string name) : root_(std::make_unique<GameObject>(std::move(name))) {}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return static_cast<GameObject&>(TreeCloner::Clone(original, nullptr, parent, {}));
}

GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    return static_cast<GameObject&>(TreeCloner::Clone(original, nullptr, parent, {true, position, rotation}));
}

GameObject& InstantiateInactive(const GameObject& original, Transform* parent) {
    TreeCloner::Placement placement;
    placement.inactive = true;
    return static_cast<GameObject&>(TreeCloner::Clone(original, nullptr, parent, placement));
}

std::unique_ptr<GameObject> TreeCloner::CopyTree(const GameObject& source, detail::CloneMap& map) {
    auto copy = std::make_unique<GameObject>(source.name_);
    copy->layer_ = source.layer_;
    copy->activeSelf_ = source.activeSelf_;
    copy->transform_.CopyPoseFrom(source.transform_);
    map.Add(&source, copy.get());
    // The transform is an Object with an anchor of its own, so Refs to it need their own entry.
    map.Add(&source.transform_, &copy->transform_);
    for (const auto& component : source.components_) {
        if (!component->cloner_) {
            const Component& uncopyable = *component;
            // Thrown before anything is linked: unwinding frees the partial copy and the scene
            // stays as it was.
            throw std::logic_error(std::string("Instantiate: a component of type ") + typeid(uncopyable).name() +
                                   " on '" + source.name_ + "' cannot be copied");
        }
        std::unique_ptr<Component> c = component->cloner_(*component);
        c->gameObject_ = copy.get();
        map.Add(component.get(), c.get());
        copy->components_.push_back(std::move(c));
    }
    for (const auto& child : source.children_) {
        std::unique_ptr<GameObject> c = CopyTree(*child, map);
        c->parent_ = copy.get();
        copy->children_.push_back(std::move(c));
    }
    return copy;
}

Object& TreeCloner::Clone(const GameObject& original, const Object* component, Transform* parent,
                          const Placement& placement) {
    Scene* scene = parent ? parent->GetGameObject().GetScene() : Scene::Current();
    if (!parent && !scene) throw std::logic_error("Instantiate: there is no scene to put '" + original.name_ + "' in");
    detail::CloneContext context;
    std::unique_ptr<GameObject> tree = CopyTree(original, context.Map());
    // Only the root's own flag changes; the children keep theirs.
    if (placement.inactive) tree->activeSelf_ = false;
    context.RetargetAll();
    // Looked up before the move below, which leaves `tree` null.
    Object* result = component ? context.Map().Find(component) : tree.get();

    GameObject& copy = GameObject::Link(std::move(tree), parent ? &parent->GetGameObject() : nullptr, scene);
    // Needs the parent link, since world values are converted through the parent, and comes before
    // the hooks, so that Awake finds the final pose.
    if (placement.world) copy.GetTransform().SetPositionAndRotation(placement.position, placement.rotation);
    if (copy.IsActiveInHierarchy()) scene->OnBecameActive(copy);
    return *result;
}

}  // namespace engine
