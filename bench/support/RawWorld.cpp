/*
 * Rebuilds a Box2D world from what its getters expose, then steps the copy without the game around
 * it. World settings go in first, then bodies with their fixtures and mass, while those the bullet
 * rule names are remembered with their thickness. For each step the caller runs SetBullets and
 * then Step; neither calls the other.
 */
#include "bench/support/RawWorld.h"

#include <vector>

#include <box2d/box2d.h>

#include "engine/loop/Time.h"
#include "engine/physics2d/BodyMotion.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace tavimo::bench {
namespace {

// Box2D puts each new body and fixture at the head of its list: copying oldest first gives
// the copy the same order, and so the same island and solver order.
template <class T>
std::vector<const T*> OldestFirst(const T* head) {
    std::vector<const T*> items;
    for (const T* item = head; item; item = item->GetNext()) items.push_back(item);
    return {items.rbegin(), items.rend()};
}

// A definition holds neither fixtures nor mass, so CopyBody adds those afterwards.
b2BodyDef DefOf(const b2Body& body) {
    b2BodyDef def;
    def.type = body.GetType();
    def.position = body.GetPosition();
    def.angle = body.GetAngle();
    def.linearVelocity = body.GetLinearVelocity();
    def.angularVelocity = body.GetAngularVelocity();
    def.linearDamping = body.GetLinearDamping();
    def.angularDamping = body.GetAngularDamping();
    def.allowSleep = body.IsSleepingAllowed();
    def.awake = body.IsAwake();
    def.fixedRotation = body.IsFixedRotation();
    def.bullet = body.IsBullet();
    def.enabled = body.IsEnabled();
    def.gravityScale = body.GetGravityScale();
    return def;
}

b2FixtureDef DefOf(const b2Fixture& fixture) {
    b2FixtureDef def;
    def.shape = fixture.GetShape();  // CreateFixture clones it
    def.friction = fixture.GetFriction();
    def.restitution = fixture.GetRestitution();
    def.restitutionThreshold = fixture.GetRestitutionThreshold();
    def.density = fixture.GetDensity();
    def.isSensor = fixture.IsSensor();
    def.filter = fixture.GetFilterData();
    return def;
}

b2Body* CopyBody(const b2Body& source, b2World& into) {
    const b2BodyDef def = DefOf(source);
    b2Body* body = into.CreateBody(&def);
    for (const b2Fixture* fixture : OldestFirst(source.GetFixtureList())) {
        const b2FixtureDef fixtureDef = DefOf(*fixture);
        body->CreateFixture(&fixtureDef);
    }
    // CreateFixture derives mass from shape and density, so the source's own mass, centre and
    // inertia are written after the last fixture, or they would be overwritten. Box2D ignores
    // SetMassData on static and kinematic bodies, so those return early.
    if (source.GetType() != b2_dynamicBody) return body;
    b2MassData mass;
    source.GetMassData(&mass);
    body->SetMassData(&mass);
    body->SetAwake(source.IsAwake());  // setting the mass wakes nothing, but be explicit
    return body;
}

}  // namespace

RawWorld::RawWorld(const b2World& source, const BulletRule& bulletRule)
    : world_(std::make_unique<b2World>(source.GetGravity())) {
    // Turning sleeping off wakes every body in a world, so the settings are applied while this one
    // is still empty.
    world_->SetAllowSleeping(source.GetAllowSleeping());
    world_->SetWarmStarting(source.GetWarmStarting());
    world_->SetContinuousPhysics(source.GetContinuousPhysics());
    world_->SetSubStepping(source.GetSubStepping());
    for (const b2Body* body : OldestFirst(source.GetBodyList())) {
        b2Body* copy = CopyBody(*body, *world_);
        // The rule is asked about the source body, but the copy is what gets stored; world_ owns
        // it.
        if (const std::optional<float> thickness = bulletRule(*body)) swept_.push_back({copy, *thickness});
    }
}

RawWorld::~RawWorld() = default;

// Matches by address within this world, so a body of the source world gives nothing.
std::optional<float> RawWorld::BulletThicknessOf(const b2Body& body) const {
    for (const Swept& s : swept_)
        if (s.body == &body) return s.thickness;
    return std::nullopt;
}

// Uses the same step length as Step, so speed is judged over the step about to run. Sleeping
// bodies keep the flag they had.
void RawWorld::SetBullets() {
    const float dt = engine::Time::fixedDeltaTime;
    for (const Swept& s : swept_)
        if (s.body->IsAwake()) engine::BodyMotion::SetBulletWhileFast(*s.body, s.thickness, dt);
}

void RawWorld::Step() { Step(engine::PhysicsWorld2D::kVelocityIterations); }

void RawWorld::Step(int velocityIterations) {
    world_->Step(engine::Time::fixedDeltaTime, velocityIterations, engine::PhysicsWorld2D::kPositionIterations);
}

// Emptying the list stops SetBullets from setting flags again; the loop clears those already set,
// including ones copied from the source.
void RawWorld::DropBullets() {
    swept_.clear();
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) body->SetBullet(false);
}

}  // namespace tavimo::bench
