#pragma once
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/CloneContext.h"
#include "engine/core/GameObject.h"

namespace engine {

// An inactive object tree kept outside the scene, to be copied by Instantiate. Building it
// runs no hooks; it is freed with the Template.
class Template {
public:
    explicit Template(std::string name = "Template");
    GameObject& Root() { return *root_; }
    const GameObject& Root() const { return *root_; }

private:
    std::unique_ptr<GameObject> root_;
};

// Deep copy of `original` (a template's tree or a scene object) with every component. Refs
// that point inside the copied tree are moved onto the copies; the others are kept. The copy
// goes under `parent` (nullptr: a root of the current scene) with the original's local pose;
// if it ends up active, its Awake and OnEnable hooks run before this returns. Under a parent
// outside any scene (a template being built) no hook runs.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
// The same, placed at a world position and rotation.
GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
// A copy whose root is switched off, so that no hook runs until it is switched on: a spare
// made ahead of time, costing nothing in the frame that puts it to use.
GameObject& InstantiateInactive(const GameObject& original, Transform* parent = nullptr);

// Copies the object that carries `component` and returns the copy's matching component.
template <class T>
T& Instantiate(const T& component, Transform* parent = nullptr);
template <class T>
T& Instantiate(const T& component, const glm::vec3& position, const glm::quat& rotation, Transform* parent = nullptr);

class TreeCloner {
public:
    struct Placement {
        bool world = false;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool inactive = false;  // the copy's root switched off
    };
    // Copies the tree and returns the copy of `component` (or of the root when null).
    static Object& Clone(const GameObject& original, const Object* component, Transform* parent,
                         const Placement& placement);

private:
    static std::unique_ptr<GameObject> CopyTree(const GameObject& source, detail::CloneMap& map);
};

template <class T>
T& Instantiate(const T& component, Transform* parent) {
    const auto& c = static_cast<const Component&>(component);
    return dynamic_cast<T&>(TreeCloner::Clone(c.GetGameObject(), &c, parent, {}));
}

template <class T>
T& Instantiate(const T& component, const glm::vec3& position, const glm::quat& rotation, Transform* parent) {
    const auto& c = static_cast<const Component&>(component);
    return dynamic_cast<T&>(TreeCloner::Clone(c.GetGameObject(), &c, parent, {true, position, rotation}));
}

}  // namespace engine
