#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/physics2d/RecordLink.h"

namespace engine {

class Rigidbody2D;
class PhysicsWorld2D;

// A 2D shape on an object. Without a Rigidbody2D on itself or an ancestor it rides a static
// body that follows its object's transform every fixed step, so a sliding pin keeps
// blocking balls while it moves. Contacts and trigger overlaps are reported after each step
// to the components of both objects; destroying or disabling a collider reports the end of
// its contacts.
class Collider2D : public Behaviour {
public:
    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0.0f;
    glm::vec2 offset{0.0f};

    // The body that moves this collider, or nullptr for one on the static body.
    Rigidbody2D* GetAttachedRigidbody() const;
    // Rebuilds the shape after its data (radius, points, size, flags) changed.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

protected:
    friend class PhysicsWorld2D;
    RecordLink fixtures_;  // the world's record of this collider's shapes
};

}  // namespace engine
