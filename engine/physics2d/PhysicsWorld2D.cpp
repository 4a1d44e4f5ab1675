/*
 * Forwards the public 2D physics calls to Impl, which holds the Box2D world, and converts between
 * glm and Box2D vectors on the way.
 */
#include "engine/physics2d/PhysicsWorld2D.h"

#include "engine/physics2d/PhysicsWorld2DImpl.h"

namespace engine {

PhysicsWorld2D::PhysicsWorld2D(Scene& scene) : impl_(std::make_unique<Impl>(*this, scene)) {}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
PhysicsWorld2D::~PhysicsWorld2D() = default;

PhysicsWorld2D* PhysicsWorld2D::Current() {
    Impl* impl = Impl::Current();
    return impl ? &impl->owner : nullptr;
}

void PhysicsWorld2D::Step(float dt) { impl_->Step(dt); }

glm::vec2 PhysicsWorld2D::GetGravity() const {
    const b2Vec2 g = impl_->world.GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld2D::SetGravity(const glm::vec2& gravity) { impl_->SetGravity(b2Vec2(gravity.x, gravity.y)); }

// Colliders already in the world get their new mask at once, without waiting for a step.
void PhysicsWorld2D::SetLayerCollision(int layerA, int layerB, bool collide) {
    impl_->SetLayerCollision(layerA, layerB, collide);
}

bool PhysicsWorld2D::GetLayerCollision(int layerA, int layerB) const { return impl_->layers.Get(layerA, layerB); }

// Every Box2D body, including the static ones that carry colliders without a Rigidbody2D.
int PhysicsWorld2D::GetBodyCount() const { return impl_->world.GetBodyCount(); }

// Tops up the spare records rather than adding to them: on a new world, Reserve(10, 0) twice
// leaves 10 spare bodies, not 20. Negative counts act as 0.
void PhysicsWorld2D::Reserve(int bodies, int colliders) { impl_->Reserve(bodies, colliders); }

}  // namespace engine
