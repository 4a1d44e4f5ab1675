/*
 * Gives the game one view of a body's motion whether or not it is in a physics world. Each call
 * looks up the world's record: with one, it works on the Box2D body and tells the world what
 * changed; without one, velocities are kept in pending fields and read back from there. OnEnable
 * only queues the body, so a record is not there at once, and setters called in between take the
 * pending path.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/b2_body.h>

#include "engine/core/GameObject.h"
#include "engine/physics2d/PhysicsWorld2DImpl.h"

namespace engine {
namespace {
using Impl = PhysicsWorld2D::Impl;
glm::vec2 ToGlm(b2Vec2 v) { return {v.x, v.y}; }
}  // namespace

glm::vec2 Rigidbody2D::GetVelocity() const {
    const BodyRecord* r = Impl::Find(*this);
    return r ? ToGlm(r->body->GetLinearVelocity()) : pendingVelocity_;
}

// The speed a body will join with is read by the game as its speed: the scene's world hears of it.
void Rigidbody2D::NoteChangeOutsideWorld() const {
    if (Impl* world = Impl::For(GetGameObject().GetScene())) world->NoteChange();
}

void Rigidbody2D::SetVelocity(const glm::vec2& velocity) {
    if (BodyRecord* r = Impl::Find(*this)) {
        Impl::Of(r->world).NoteChange();
        // Box2D wakes a sleeping body for a non-zero velocity but not for zero, and ignores the
        // call for a static body.
        r->body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
    } else {
        NoteChangeOutsideWorld();
        pendingVelocity_ = velocity;
    }
}

float Rigidbody2D::GetAngularVelocity() const {
    const BodyRecord* r = Impl::Find(*this);
    return r ? r->body->GetAngularVelocity() : pendingAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float radiansPerSecond) {
    if (BodyRecord* r = Impl::Find(*this)) {
        Impl::Of(r->world).NoteChange();
        r->body->SetAngularVelocity(radiansPerSecond);
    } else {
        NoteChangeOutsideWorld();
        pendingAngularVelocity_ = radiansPerSecond;
    }
}

glm::vec2 Rigidbody2D::GetPosition() const {
    // In a world the answer is the Box2D body's position; the transform is read only when there is
    // no record.
    if (const BodyRecord* r = Impl::Find(*this)) return ToGlm(r->body->GetPosition());
    const glm::vec3 p = GetTransform().GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::SetSimulated(bool simulated) {
    // Setting the same value again stops here, so the world is told only of real switches.
    if (simulated_ == simulated) return;
    simulated_ = simulated;
    if (BodyRecord* r = Impl::Find(*this)) Impl::Of(r->world).SetSimulated(*r, simulated);
}

void Rigidbody2D::AddForce(const glm::vec2& force) {
    // Added up here in both cases, so a force given before the body joins is kept; a body in the
    // world also flags that there is a force to push.
    pendingForce_ += force;
    if (BodyRecord* r = Impl::Find(*this)) Impl::Of(r->world).NoteForce();
}

// A body waiting to join at the next step counts as awake: it will be.
bool Rigidbody2D::IsAwake() const {
    if (!simulated_) return false;
    if (const BodyRecord* r = Impl::Find(*this)) return r->body->IsAwake();
    return IsActiveAndEnabled() && Impl::For(GetGameObject().GetScene());
}

void Rigidbody2D::WakeUp() {
    // Does nothing for a body without a record or out of the simulation, and then reports no
    // change.
    if (BodyRecord* r = Impl::Find(*this); r && simulated_) {
        Impl::Of(r->world).NoteChange();
        r->body->SetAwake(true);
    }
}

void Rigidbody2D::SetMass(float value) {
    mass = value;
    if (BodyRecord* r = Impl::Find(*this)) Impl::Of(r->world).RefreshMass(*r);
}

void Rigidbody2D::SetGravityScale(float value) {
    gravityScale = value;
    if (BodyRecord* r = Impl::Find(*this)) {
        Impl::Of(r->world).NoteChange();
        r->body->SetGravityScale(value);
    }
}

void Rigidbody2D::OnEnable() {
    if (Impl* world = Impl::For(GetGameObject().GetScene())) world->Enqueue(*this);
}

void Rigidbody2D::OnDisable() {
    if (BodyRecord* r = Impl::Find(*this)) Impl::Of(r->world).LeaveBody(*r);
}

}  // namespace engine
