#pragma once
#include <array>

#include <glm/vec2.hpp>

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
};

// One begun or ended contact as seen from one side: `otherCollider` is the receiver's own
// collider, `collider` and `gameObject` the other side. Valid only during the callback.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    glm::vec2 relativeVelocity{0.0f};
    int contactCount = 0;
    std::array<ContactPoint2D, 2> contacts{};
};

}  // namespace engine
