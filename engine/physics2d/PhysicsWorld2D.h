#pragma once
#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

namespace engine {

class Scene;

// The 2D physics of a scene, on Box2D. The frame loop calls Step once per fixed step:
// transforms moved by the game are pushed into the bodies, the world steps, body poses are
// written back to the transforms, then the contact and trigger events recorded during the
// step are handed to the components (nothing changes the world inside Box2D's callbacks).
// The most recently created world that is alive is the current one, which bodies and
// colliders join when they are enabled.
class PhysicsWorld2D {
public:
    explicit PhysicsWorld2D(Scene& scene);
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    static PhysicsWorld2D* Current();
    // The world that objects of `scene` join (the most recent live one made for it), if any.
    static PhysicsWorld2D* Of(const Scene& scene);

    // Box2D's solver iterations per step.
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    void Step(float dt);

    glm::vec2 GetGravity() const;
    void SetGravity(const glm::vec2& gravity);
    // Whether objects on these two layers collide (all pairs do by default).
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const;

    int GetBodyCount() const;
    // Makes room for this many more bodies and colliders to join (records and their lists),
    // so that objects switched on later in play, balls from a dropper, allocate nothing here.
    // A collider on no dynamic body (a track, a chute), in the world or joining later, gets
    // room to touch every collider on a dynamic body at once, those to come included.
    void Reserve(int bodies, int colliders);

    // Grows whenever a body of this world may have moved, changed speed, joined or left: at
    // every step that simulated something and at every change the game makes to a body or
    // collider. While it stays the same, what the game reads of the bodies stays the same.
    // A step in which every body sleeps and nothing was changed simulates nothing.
    std::uint64_t GetMotionStamp() const;

    struct Impl;
    Impl& GetImpl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
