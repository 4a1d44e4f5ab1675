#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/Object.h"
#include "engine/physics2d/Pose2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;
class PhysicsWorld2D;
class Transform;
struct BodyRecord;
struct ColliderRecord;

// One collider pair that touches: how many of their shape pairs touch, and whether the
// pair reports as a trigger. Each side keeps a copy, so either can end it.
struct ColliderTouch {
    ColliderRecord* other = nullptr;
    int contacts = 0;
    bool trigger = false;
};

// The world's record of a collider in it. A record outlives its collider's stay in the
// world until the end of the next step, so that events recorded meanwhile can tell it has
// gone (`inWorld`) instead of following a dangling pointer.
struct ColliderRecord {
    Collider2D* collider = nullptr;
    const Transform* transform = nullptr;    // its object's, read every step
    PhysicsWorld2D* world = nullptr;
    std::shared_ptr<detail::Anchor> anchor;  // whether the component itself still exists
    BodyRecord* host = nullptr;              // the Rigidbody2D that carries it, or nullptr
    b2Body* body = nullptr;                  // the host's body or its own static one; nullptr once gone
    std::vector<b2Fixture*> fixtures;
    std::vector<ColliderTouch> touches;      // in the order they began
    glm::mat3 shapeFrame{1.0f};              // the map its shapes were built with
    // The map its shapes are to be built with, while its body is out of the simulation: Box2D
    // gives such a body's shapes no place in its broad phase, so nothing can meet or read them
    // until they are built.
    std::optional<glm::mat3> owedFrame;
    Pose2D pose;                             // without a host: the object's pose last pushed
    int layer = 0;
    std::uint32_t epoch = 0;                 // bumped whenever its contacts are thrown away
    std::uint64_t order = 0;                 // when it joined; the earlier side hears events first
    std::uint32_t stamp = 0;                 // its transform's change stamp when last brought up to date
    bool inWorld = true;

    // A contact pile rarely has a ball touch more than this many colliders at once; reserving
    // it when a collider joins keeps contact events from allocating in play.
    static constexpr std::size_t kTouchesReserved = 8;

    bool Alive() const { return anchor && anchor->owner; }
    void ReserveLists() {
        fixtures.reserve(1);
        touches.reserve(kTouchesReserved);
    }
    // A fresh record that keeps the memory of its lists, for a record taken from the pool.
    void Reuse() {
        std::vector<b2Fixture*> keepFixtures = std::move(fixtures);
        std::vector<ColliderTouch> keepTouches = std::move(touches);
        keepFixtures.clear();
        keepTouches.clear();
        *this = ColliderRecord{};
        fixtures = std::move(keepFixtures);
        touches = std::move(keepTouches);
    }
};

}  // namespace engine
