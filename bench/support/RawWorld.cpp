#include "bench/support/RawWorld.h"

#include <algorithm>
#include <bit>
#include <vector>

#include <box2d/box2d.h>

#include "engine/loop/Time.h"
#include "engine/physics2d/BodyMotion.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace tavimo::bench {
namespace {

// Box2D puts each new body and fixture at the head of its list: taking them in oldest first
// gives the copy the same order, and so the same island and solver order.
template <class T>
std::vector<const T*> OldestFirst(const T* head) {
    std::vector<const T*> items;
    for (const T* item = head; item; item = item->GetNext()) items.push_back(item);
    return {items.rbegin(), items.rend()};
}

// Switched off: it is made beside the game's body and joins when the game's does.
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
    def.enabled = false;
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

int FixtureCount(const b2Body& body) {
    int count = 0;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) ++count;
    return count;
}

bool SameBits(b2Vec2 a, b2Vec2 b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y);
}

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

void ReplaceFixtures(const b2Body& source, b2Body& body) {
    while (b2Fixture* fixture = body.GetFixtureList()) body.DestroyFixture(fixture);
    for (const b2Fixture* fixture : OldestFirst(source.GetFixtureList())) {
        const b2FixtureDef def = DefOf(*fixture);
        body.CreateFixture(&def);
    }
}

// Box2D wakes nothing when a static shape moves; the game's physics layer wakes every moving
// body that may touch it, where it was and where it is, and so does the copy: those it touches
// (Box2D's contacts, kept while their boxes overlap) and those its new boxes overlap.
class Waker : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        fixture->GetBody()->SetAwake(true);
        return true;
    }
};

void WakeAround(b2World& world, b2Body& moved) {
    for (b2ContactEdge* edge = moved.GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
    Waker waker;
    for (b2Fixture* fixture = moved.GetFixtureList(); fixture; fixture = fixture->GetNext())
        for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
            world.QueryAABB(&waker, fixture->GetAABB(child));
}

// Setters only where the value differs: a teleport tells Box2D to pair shapes up at the
// start of its next step, which the game's world was not told.
void MatchMotion(const b2Body& source, b2Body& body) {
    if (!SameBits(source.GetPosition(), body.GetPosition()) || !SameBits(source.GetAngle(), body.GetAngle()))
        body.SetTransform(source.GetPosition(), source.GetAngle());
    if (!SameBits(source.GetLinearVelocity(), body.GetLinearVelocity()))
        body.SetLinearVelocity(source.GetLinearVelocity());
    if (!SameBits(source.GetAngularVelocity(), body.GetAngularVelocity()))
        body.SetAngularVelocity(source.GetAngularVelocity());
}

}  // namespace

RawWorld::RawWorld(const b2World& source, BulletRule bulletRule, ShapeRule shapeRule)
    : world_(std::make_unique<b2World>(source.GetGravity())),
      bulletRule_(std::move(bulletRule)),
      shapeRule_(std::move(shapeRule)) {
    world_->SetAllowSleeping(source.GetAllowSleeping());
    world_->SetWarmStarting(source.GetWarmStarting());
    world_->SetContinuousPhysics(source.GetContinuousPhysics());
    world_->SetSubStepping(source.GetSubStepping());
}

RawWorld::~RawWorld() = default;

void RawWorld::Follow(const b2World& source) {
    ++follows_;
    world_->SetGravity(source.GetGravity());
    for (const b2Body* body : OldestFirst(source.GetBodyList())) {
        auto [at, made] = copies_.try_emplace(body);
        if (made) {
            const b2BodyDef def = DefOf(*body);
            at->second.body = world_->CreateBody(&def);
        }
        at->second.seen = follows_;
        Track(*body, at->second, made);
    }
    MakeNewShapes();
    LetGoOfUnseen();
}

void RawWorld::Track(const b2Body& source, Copy& copy, bool isNew) {
    if (!source.IsEnabled()) {
        if (copy.body->IsEnabled()) copy.body->SetEnabled(false);
        return;
    }
    if (isNew) {
        TakeInNew(source, copy);
        return;
    }
    if (!copy.body->IsEnabled() || FixtureCount(source) != FixtureCount(*copy.body)) {
        TakeIn(source, copy);
        return;
    }
    if (source.GetType() == b2_dynamicBody) return;
    const b2Vec2 was = copy.body->GetPosition();
    const float wasAngle = copy.body->GetAngle();
    MatchMotion(source, *copy.body);
    if (!SameBits(was, copy.body->GetPosition()) || !SameBits(wasAngle, copy.body->GetAngle()))
        WakeAround(*world_, *copy.body);
}

// Joining the simulation again: the body as the game's is now, shapes built while switched
// off (as the game builds a ball's owed shapes), then switched on.
void RawWorld::TakeIn(const b2Body& source, Copy& copy) {
    b2Body& body = *copy.body;
    if (body.IsEnabled()) body.SetEnabled(false);
    body.SetType(source.GetType());
    ReplaceFixtures(source, body);
    SetUp(source, body);
    SetMass(source, body);
    body.SetEnabled(true);
    body.SetAwake(source.IsAwake());
    copy.thickness = bulletRule_(source);
}

// A body the game made switched on since the last follow: switched on with no shape yet,
// its shapes made once every body of this follow is in (MakeNewShapes).
void RawWorld::TakeInNew(const b2Body& source, Copy& copy) {
    b2Body& body = *copy.body;
    body.SetType(source.GetType());
    SetUp(source, body);
    body.SetEnabled(true);
    std::uint64_t order = newShapes_.size();
    for (const b2Fixture* fixture : OldestFirst(source.GetFixtureList()))
        newShapes_.push_back({shapeRule_ ? shapeRule_(*fixture) : order++, fixture, &body});
    newBodies_.emplace_back(&source, &copy);
}

void RawWorld::SetUp(const b2Body& source, b2Body& body) {
    MatchMotion(source, body);
    body.SetLinearDamping(source.GetLinearDamping());
    body.SetAngularDamping(source.GetAngularDamping());
    body.SetGravityScale(source.GetGravityScale());
    body.SetFixedRotation(source.IsFixedRotation());
    body.SetSleepingAllowed(source.IsSleepingAllowed());
    body.SetBullet(source.IsBullet());
}

// The mass the game gave it, whatever its shapes' density says.
void RawWorld::SetMass(const b2Body& source, b2Body& body) {
    if (source.GetType() != b2_dynamicBody) return;
    b2MassData mass;
    source.GetMassData(&mass);
    body.SetMassData(&mass);
}

// Once a new body's shapes are in: its mass, and its speed, which a shape off its centre
// changes as it comes; awake or not as the game's is.
void RawWorld::Finish(const b2Body& source, Copy& copy) {
    b2Body& body = *copy.body;
    SetMass(source, body);
    MatchMotion(source, body);
    body.SetAwake(source.IsAwake());
    copy.thickness = bulletRule_(source);
}

// A stable sort keeps a body's shapes oldest first where the rule gives them one time.
void RawWorld::MakeNewShapes() {
    std::stable_sort(newShapes_.begin(), newShapes_.end(),
                     [](const NewShape& a, const NewShape& b) { return a.made < b.made; });
    for (const NewShape& shape : newShapes_) {
        const b2FixtureDef def = DefOf(*shape.source);
        shape.body->CreateFixture(&def);
    }
    for (auto& [source, copy] : newBodies_) Finish(*source, *copy);
    newShapes_.clear();
    newBodies_.clear();
}

void RawWorld::LetGoOfUnseen() {
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (it->second.seen == follows_) {
            ++it;
            continue;
        }
        world_->DestroyBody(it->second.body);
        it = copies_.erase(it);
    }
}

void RawWorld::SetBullets() {
    const float dt = engine::Time::fixedDeltaTime;
    for (auto& [source, copy] : copies_)
        if (copy.thickness && copy.body->IsEnabled() && copy.body->IsAwake())
            engine::BodyMotion::SetBulletWhileFast(*copy.body, *copy.thickness, dt);
}

void RawWorld::Step() {
    world_->Step(engine::Time::fixedDeltaTime, engine::PhysicsWorld2D::kVelocityIterations,
                 engine::PhysicsWorld2D::kPositionIterations);
}

int RawWorld::BodiesApart(const b2World& source) const {
    int apart = 0;
    for (const b2Body* body = source.GetBodyList(); body; body = body->GetNext()) {
        const auto at = copies_.find(body);
        if (at == copies_.end() || body->GetType() != b2_dynamicBody || !body->IsEnabled()) continue;
        const b2Body& copy = *at->second.body;
        if (!copy.IsEnabled()) continue;  // not taken in yet
        if (!SameBits(body->GetPosition(), copy.GetPosition()) || !SameBits(body->GetAngle(), copy.GetAngle()) ||
            !SameBits(body->GetLinearVelocity(), copy.GetLinearVelocity()))
            ++apart;
    }
    return apart;
}

}  // namespace tavimo::bench
