#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/b2_math.h>

#include "engine/core/Object.h"
#include "engine/physics2d/Pose2D.h"

class b2Body;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;
class Transform;
struct ColliderRecord;

// The world's record of a Rigidbody2D in it; see ColliderRecord for its lifetime.
struct BodyRecord {
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;  // the rigidbody's, read and written every step
    PhysicsWorld2D* world = nullptr;
    std::shared_ptr<detail::Anchor> anchor;
    b2Body* body = nullptr;
    std::vector<ColliderRecord*> colliders;  // the colliders it carries, in joining order
    Pose2D pose;                             // the object's pose as last pushed or written back
    b2Vec2 writtenPosition{0.0f, 0.0f};      // the body pose last written to the transform
    float writtenAngle = 0.0f;
    float thickness = 0.0f;                  // of its thinnest solid shape, for the bullet switch
    std::uint64_t order = 0;
    std::uint32_t stamp = 0;                 // the transform's change stamp when `pose` was read
    bool awakeBeforeStep = true;             // a body asleep before and after a step did not move
    bool pushed = false;                     // since it joined; until then it may bring a force in
    bool inWorld = true;

    bool Alive() const { return anchor && anchor->owner; }
    void ReserveLists() { colliders.reserve(1); }
    // A fresh record that keeps the memory of its lists, for a record taken from the pool.
    void Reuse() {
        std::vector<ColliderRecord*> keep = std::move(colliders);
        keep.clear();
        *this = BodyRecord{};
        colliders = std::move(keep);
    }
};

}  // namespace engine
