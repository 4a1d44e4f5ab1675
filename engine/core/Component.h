#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

// Something attached to a GameObject. The engine calls the hooks below in the order of the
// frame loop; a component is copied field by field when its object is instantiated, so
// derived classes keep their copy constructor as the compiler writes it.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Behaviours can be switched off; plain components are always enabled.
    virtual bool IsEnabled() const { return true; }
    bool IsActiveAndEnabled() const;

    // Life-cycle hooks, in the order the engine calls them.
    virtual void Awake() {}      // once, when the object is first active in the scene
    virtual void OnEnable() {}   // each time the component becomes active and enabled
    virtual void Start() {}      // once, before the first Update
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}  // each time it stops being active and enabled
    virtual void OnDestroy() {}  // once, before it is freed (only if it had awoken)

    // Physics events, dispatched after each physics step.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

    bool HasAwoken() const { return awoken_; }
    bool HasStarted() const { return started_; }

    // A component with nothing to do from frame to frame (a ball lying on the board) says so,
    // and the frame loop leaves it out of its FixedUpdate, Update and LateUpdate walks until
    // it wakes; its Start still comes. Only for a component whose hooks would do nothing
    // meanwhile: it wakes itself as soon as they would. A copy starts awake.
    void SetIdle(bool idle);
    bool IsIdle() const { return idle_; }

    // Which per-frame hooks a component type overrides, so that the frame loop calls only
    // those: most components of a board (colliders, renderers, groups) have none. kContacts:
    // any of the trigger and collision hooks, so that a touch is told only to those who
    // listen (a ball's object holds a handful of components; one or two hear its touches).
    enum Hook : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kContacts = 8, kAllHooks = 15 };
    bool HasHook(Hook hook) const { return (hooks_ & hook) != 0; }
    template <class T>
    static constexpr std::uint8_t HooksOf();

private:
    friend class GameObject;
    friend class Scene;
    friend class TreeCloner;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* gameObject_ = nullptr;
    Cloner cloner_ = nullptr;
    std::uint8_t hooks_ = kAllHooks;  // a type nobody told us about may override any
    bool awoken_ = false;
    bool started_ = false;
    bool enabledHookCalled_ = false;  // between OnEnable and OnDisable
    bool idle_ = false;
};

// A type that does not declare a hook itself, nor does any base below Component, names
// Component's own member.
template <class T>
constexpr std::uint8_t Component::HooksOf() {
    std::uint8_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) hooks |= kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) hooks |= kLateUpdate;
    using Touched = void (Component::*)(Collider2D&);
    using Collided = void (Component::*)(const Collision2D&);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), Touched> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit2D), Touched> ||
                  !std::is_same_v<decltype(&T::OnCollisionEnter2D), Collided> ||
                  !std::is_same_v<decltype(&T::OnCollisionExit2D), Collided>)
        hooks |= kContacts;
    return hooks;
}

}  // namespace engine
