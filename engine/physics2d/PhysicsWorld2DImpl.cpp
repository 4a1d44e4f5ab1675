#include "engine/physics2d/PhysicsWorld2DImpl.h"

#include <new>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/BodyMotion.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/FixtureBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/ShapeFrame.h"

namespace engine {
namespace {

std::vector<PhysicsWorld2D::Impl*>& Worlds() {
    static std::vector<PhysicsWorld2D::Impl*> worlds;
    return worlds;
}

b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }
glm::vec2 ToGlm(b2Vec2 v) { return {v.x, v.y}; }
float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }
b2Vec2 Finite(glm::vec2 v) { return {Finite(v.x, 0.0f), Finite(v.y, 0.0f)}; }

b2BodyType TypeOf(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

bool OnDynamicBody(const ColliderRecord& r) { return r.host && r.host->body->GetType() == b2_dynamicBody; }

// Box2D refuses a body without mass; a mass of 0 or less counts as the smallest we allow.
float SaneMass(float mass) { return std::max(Finite(mass, 1.0f), 1e-4f); }

template <class R>
std::unique_ptr<R> TakeRecord(std::vector<std::unique_ptr<R>>& pool) {
    if (pool.empty()) return std::make_unique<R>();
    std::unique_ptr<R> record = std::move(pool.back());
    pool.pop_back();
    record->Reuse();
    return record;
}

// Fills the pool up to `wanted` records whose lists already have room for one body's or
// collider's usual load, and lets both lists hold every record without growing.
template <class R>
void Stock(std::vector<std::unique_ptr<R>>& live, std::vector<std::unique_ptr<R>>& pool, std::size_t wanted) {
    while (pool.size() < wanted) {
        pool.push_back(std::make_unique<R>());
        pool.back()->ReserveLists();
    }
    const std::size_t all = live.size() + pool.size();
    live.reserve(all);
    pool.reserve(all);
}

// Keeps the records still in the world in their order and pools the rest.
template <class R>
void Recycle(std::vector<std::unique_ptr<R>>& live, std::vector<std::unique_ptr<R>>& pool) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (!live[i]->inWorld)
            pool.push_back(std::move(live[i]));
        else if (kept++ != i)
            live[kept - 1] = std::move(live[i]);
    }
    live.resize(kept);
}

bool ShouldBeInWorld(const Component& component) {
    return component.HasAwoken() && component.IsActiveAndEnabled() && !component.IsDestroyPending();
}

template <class T>
void ForEachComponent(GameObject& root, bool includeInactive, auto&& visit) {
    root.ForEachInHierarchy(includeInactive, [&](GameObject& go) {
        for (int i = 0; i < go.GetComponentCount(); ++i)
            if (auto* t = dynamic_cast<T*>(&go.GetComponentAt(i))) visit(*t);
    });
}

}  // namespace

PhysicsWorld2D::Impl::Impl(PhysicsWorld2D& owner, Scene& scene) : owner(owner), scene(scene), world(b2Vec2(0.0f, -9.81f)) {
    world.SetAllowSleeping(true);
    world.SetContactListener(&recorder);
    Worlds().push_back(this);
    // Objects enabled before the world existed join it at its first step.
    for (int i = 0; i < scene.GetRootCount(); ++i) {
        ForEachComponent<Rigidbody2D>(scene.GetRoot(i), false, [&](Rigidbody2D& rb) { Enqueue(rb); });
        ForEachComponent<Collider2D>(scene.GetRoot(i), false, [&](Collider2D& c) { Enqueue(c); });
    }
}

// No exit events at tear-down: the game is being shut down or reset with its world.
PhysicsWorld2D::Impl::~Impl() {
    for (auto& r : bodies_) {
        if (r->inWorld && r->Alive()) r->rigidbody->body_ = nullptr;
    }
    for (auto& r : colliders_) {
        if (r->inWorld && r->Alive()) r->collider->fixtures_ = nullptr;
    }
    world.SetContactListener(nullptr);
    std::erase(Worlds(), this);
}

PhysicsWorld2D::Impl* PhysicsWorld2D::Impl::For(const Scene* scene) {
    auto& worlds = Worlds();
    for (auto it = worlds.rbegin(); it != worlds.rend(); ++it)
        if (&(*it)->scene == scene) return *it;
    return nullptr;
}

PhysicsWorld2D::Impl* PhysicsWorld2D::Impl::Current() { return Worlds().empty() ? nullptr : Worlds().back(); }

BodyRecord* PhysicsWorld2D::Impl::Find(const Rigidbody2D& rigidbody) {
    auto* record = static_cast<BodyRecord*>(rigidbody.body_.Get());
    return record && record->inWorld && record->rigidbody == &rigidbody ? record : nullptr;
}

ColliderRecord* PhysicsWorld2D::Impl::Find(const Collider2D& collider) {
    auto* record = static_cast<ColliderRecord*>(collider.fixtures_.Get());
    return record && record->inWorld && record->collider == &collider ? record : nullptr;
}

void PhysicsWorld2D::Impl::JoinBody(Rigidbody2D& rb) {
    NoteChange();
    used_ = true;
    if (Find(rb)) return;
    std::unique_ptr<BodyRecord> owned = TakeRecord(freeBodies_);
    BodyRecord& r = *owned;
    r.rigidbody = &rb;
    r.transform = &rb.GetTransform();
    r.transform->Watch();
    r.world = &owner;
    r.anchor = rb.GetAnchor();
    r.order = nextOrder_++;
    r.pose = Pose2D::Of(rb.GetTransform());
    r.stamp = rb.GetTransform().GetChangeStamp();
    b2BodyDef def;
    def.type = TypeOf(rb.bodyType);
    def.position = ToB2(r.pose.position);
    def.angle = r.pose.angle;
    def.linearVelocity = Finite(rb.pendingVelocity_);
    def.angularVelocity = Finite(rb.pendingAngularVelocity_, 0.0f);
    def.linearDamping = std::max(Finite(rb.linearDrag, 0.0f), 0.0f);
    def.angularDamping = std::max(Finite(rb.angularDrag, 0.0f), 0.0f);
    def.gravityScale = Finite(rb.gravityScale, 1.0f);
    def.fixedRotation = rb.freezeRotation;
    def.enabled = rb.simulated_;
    r.body = world.CreateBody(&def);
    r.writtenPosition = r.body->GetPosition();
    r.writtenAngle = r.body->GetAngle();
    rb.body_ = &r;
    bodies_.push_back(std::move(owned));
    RefreshMass(r);
    AdoptColliders(r);
}

void PhysicsWorld2D::Impl::LeaveBody(BodyRecord& r) {
    if (!r.inWorld) return;
    NoteChange();
    r.inWorld = false;
    leftSinceCompact_ = true;
    if (r.Alive()) {
        // The component carries its motion while it is out of the world.
        r.rigidbody->body_ = nullptr;
        r.rigidbody->pendingVelocity_ = ToGlm(r.body->GetLinearVelocity());
        r.rigidbody->pendingAngularVelocity_ = r.body->GetAngularVelocity();
    }
    std::vector<Ref<Collider2D>> carried;
    for (ColliderRecord* c : r.colliders)
        if (c->Alive()) carried.emplace_back(c->collider);
    const std::vector<ColliderRecord*> colliders = std::move(r.colliders);
    r.colliders.clear();
    for (ColliderRecord* c : colliders) LeaveCollider(*c);
    world.DestroyBody(r.body);
    r.body = nullptr;
    // Colliders that stay move to the next body up, or onto a static body of their own.
    for (const Ref<Collider2D>& c : carried)
        if (c && ShouldBeInWorld(*c)) JoinCollider(*c.Get());
}

BodyRecord* PhysicsWorld2D::Impl::NearestBody(const Collider2D& collider) const {
    for (const GameObject* go = &collider.GetGameObject(); go; go = go->GetParent())
        for (int i = 0; i < go->GetComponentCount(); ++i)
            if (const auto* rb = dynamic_cast<const Rigidbody2D*>(&go->GetComponentAt(i)))
                if (BodyRecord* r = Find(*rb); r && r->world == &owner) return r;
    return nullptr;
}

std::optional<glm::mat3> PhysicsWorld2D::Impl::FrameOf(const ColliderRecord& r) const {
    const GameObject& go = r.collider->GetGameObject();
    return ShapeFrame::Of(go, r.host ? r.host->rigidbody->GetGameObject() : go);
}

// Colliders below a body that joined late (after them) belong to it now.
void PhysicsWorld2D::Impl::AdoptColliders(BodyRecord& r) {
    std::vector<Ref<Collider2D>> adopted;
    ForEachComponent<Collider2D>(r.rigidbody->GetGameObject(), false, [&](Collider2D& c) {
        const ColliderRecord* cr = Find(c);
        if (cr && cr->host != &r && NearestBody(c) == &r) adopted.emplace_back(&c);
    });
    for (const Ref<Collider2D>& c : adopted)
        if (c) Rehome(*c.Get());
}

void PhysicsWorld2D::Impl::Rehome(Collider2D& collider) {
    Ref<Collider2D> keep(&collider);
    if (ColliderRecord* r = Find(collider)) LeaveCollider(*r);
    if (keep && ShouldBeInWorld(collider)) JoinCollider(collider);
}

void PhysicsWorld2D::Impl::JoinCollider(Collider2D& c) {
    NoteChange();
    used_ = true;
    if (Find(c)) return;
    GameObject& go = c.GetGameObject();
    LayerMatrix::Category(go.GetLayer());  // refuses a layer out of range before anything changes
    std::unique_ptr<ColliderRecord> owned = TakeRecord(freeColliders_);
    ColliderRecord& r = *owned;
    r.collider = &c;
    r.transform = &go.GetTransform();
    go.GetTransform().Watch();
    r.world = &owner;
    r.anchor = c.GetAnchor();
    r.order = nextOrder_++;
    r.layer = go.GetLayer();
    r.host = NearestBody(c);
    if (r.host) {
        BuildOwedShapes(*r.host);
        r.body = r.host->body;
        r.host->colliders.push_back(&r);
    } else {
        r.pose = Pose2D::Of(go.GetTransform());
        b2BodyDef def;
        def.position = ToB2(r.pose.position);
        def.angle = r.pose.angle;
        r.body = world.CreateBody(&def);
    }
    r.shapeFrame = FrameOf(r).value_or(glm::mat3(1.0f));
    r.stamp = go.GetTransform().GetChangeStamp();
    ReserveTouches(r);
    c.fixtures_ = &r;
    colliders_.push_back(std::move(owned));
    BuildFixtures(r);
    AfterShapesChanged(r);
}

void PhysicsWorld2D::Impl::LeaveCollider(ColliderRecord& r) {
    if (!r.inWorld) return;
    NoteChange();
    r.inWorld = false;
    leftSinceCompact_ = true;
    if (r.Alive()) r.collider->fixtures_ = nullptr;
    const std::vector<ColliderTouch> touches = dispatcher.Take(r);
    const b2Vec2 velocity = r.body->GetLinearVelocity();
    // Box2D wakes whatever rested on the shapes it destroys, so a pile does not hang in the
    // air when a ball under it goes.
    if (r.host) {
        DestroyFixtures(r);
        std::erase(r.host->colliders, &r);
        if (r.host->inWorld) RefreshMass(*r.host);
    } else {
        world.DestroyBody(r.body);
        r.fixtures.clear();
    }
    r.body = nullptr;
    DeliverExits(r, touches, velocity);
}

void PhysicsWorld2D::Impl::Rebuild(ColliderRecord& r, const std::optional<glm::mat3>& frame) {
    NoteChange();
    if (!r.inWorld) return;
    Reshape(r, frame.value_or(r.owedFrame.value_or(r.shapeFrame)), r.collider->GetGameObject().GetLayer());
}

// The build its push would have made: with the frame and the layer that push saw.
void PhysicsWorld2D::Impl::BuildOwed(ColliderRecord& r) {
    NoteChange();
    Reshape(r, *r.owedFrame, r.layer);
}

void PhysicsWorld2D::Impl::Reshape(ColliderRecord& r, const glm::mat3& frame, int layer) {
    LayerMatrix::Category(layer);
    const std::vector<ColliderTouch> touches = dispatcher.Take(r);
    const b2Vec2 velocity = r.body->GetLinearVelocity();
    DestroyFixtures(r);
    r.shapeFrame = frame;
    r.owedFrame.reset();
    r.layer = layer;
    BuildFixtures(r);
    AfterShapesChanged(r);
    DeliverExits(r, touches, velocity);
}

// Only a body with a single collider: the order of a body's shapes is the order they were
// last built in, and building several later could change it.
bool PhysicsWorld2D::Impl::MayOweShape(const ColliderRecord& r) const {
    return r.host && r.host->colliders.size() == 1 && !r.body->IsEnabled();
}

void PhysicsWorld2D::Impl::BuildOwedShapes(BodyRecord& host) {
    for (ColliderRecord* c : host.colliders)
        if (c->owedFrame) BuildOwed(*c);
}

// A body coming back into the simulation gets its shapes at the size its object has now, not
// the one the last push saw: a ball ends its pop-in rescaled to its own size, and shapes
// built as the push saw it (1.4 % larger) would be built again at the next push.
void PhysicsWorld2D::Impl::BuildOwedShapesAsTheyAreNow(BodyRecord& host) {
    for (ColliderRecord* c : host.colliders) {
        if (!c->owedFrame) continue;
        if (const std::optional<glm::mat3> frame = FrameOf(*c)) c->owedFrame = frame;
        BuildOwed(*c);
    }
}

// In joining order, the order their pushes would have built them in.
void PhysicsWorld2D::Impl::BuildAllOwedShapes() {
    for (size_t i = 0; i < colliders_.size(); ++i) {
        ColliderRecord& r = *colliders_[i];
        if (r.inWorld && r.owedFrame) BuildOwed(r);
    }
}

// A ball touches a handful of others and the tracks under it; a track may hold every ball.
void PhysicsWorld2D::Impl::ReserveTouches(ColliderRecord& r) {
    const std::size_t room = ColliderRecord::kTouchesReserved;
    r.touches.reserve(OnDynamicBody(r) ? room : std::max(room, expectedTouchers_));
}

void PhysicsWorld2D::Impl::BuildFixtures(ColliderRecord& r) {
    const Collider2D& c = *r.collider;
    b2FixtureDef def;
    def.friction = std::max(Finite(c.friction, 0.0f), 0.0f);
    def.restitution = std::max(Finite(c.bounciness, 0.0f), 0.0f);
    def.isSensor = c.isTrigger;
    def.density = 0.0f;  // RefreshMass sets it once every shape of the body is there
    def.filter.categoryBits = LayerMatrix::Category(r.layer);
    def.filter.maskBits = layers.Mask(r.layer);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
    FixtureBuilder::Build(c, r.shapeFrame, def, *r.body, r.fixtures);
}

void PhysicsWorld2D::Impl::DestroyFixtures(ColliderRecord& r) {
    for (b2Fixture* f : r.fixtures) r.body->DestroyFixture(f);
    r.fixtures.clear();
}

// New shapes must meet what already rests against them: Box2D only looks at contacts where
// one side is awake.
void PhysicsWorld2D::Impl::AfterShapesChanged(ColliderRecord& r) {
    if (r.host) {
        RefreshMass(*r.host);
        if (r.host->rigidbody->IsSimulated()) r.body->SetAwake(true);
        return;
    }
    b2AABB box;
    if (BodyMotion::Bounds(*r.body, box)) BodyMotion::WakeAround(world, r.body, box);
}

void PhysicsWorld2D::Impl::ApplyFilter(ColliderRecord& r) {
    NoteChange();
    if (r.body->IsEnabled()) refilteredSinceStep_ = true;
    b2Filter filter;
    filter.categoryBits = LayerMatrix::Category(r.layer);
    filter.maskBits = layers.Mask(r.layer);
    for (b2Fixture* f : r.fixtures) f->SetFilterData(filter);
}

void PhysicsWorld2D::Impl::DeliverExits(ColliderRecord& r, const std::vector<ColliderTouch>& touches, b2Vec2 velocity) {
    if (touches.empty()) return;
    ++delivering_;
    struct Done {
        int& n;
        ~Done() { --n; }
    } done{delivering_};
    dispatcher.DeliverExits(r, touches, velocity);
}

// The body's mass is `mass` whatever its shapes: their density is the mass over their area.
// Triggers weigh nothing; a body without area gets the mass as a point.
void PhysicsWorld2D::Impl::RefreshMass(BodyRecord& r) {
    NoteChange();
    r.thickness = BodyMotion::Thickness(*r.body);
    if (r.body->GetType() != b2_dynamicBody) return;
    const float mass = SaneMass(r.rigidbody->mass);
    float area = 0.0f;
    for (const ColliderRecord* c : r.colliders)
        for (const b2Fixture* f : c->fixtures) {
            if (f->IsSensor()) continue;
            b2MassData unit;
            f->GetShape()->ComputeMass(&unit, 1.0f);
            area += unit.mass;
        }
    const float density = area > 0.0f ? mass / area : 0.0f;
    for (const ColliderRecord* c : r.colliders)
        for (b2Fixture* f : c->fixtures) f->SetDensity(f->IsSensor() ? 0.0f : density);
    r.body->ResetMassData();
    if (area > 0.0f) return;
    b2MassData point;
    point.mass = mass;
    point.center.SetZero();
    point.I = 0.0f;
    r.body->SetMassData(&point);
}

void PhysicsWorld2D::Impl::SetSimulated(BodyRecord& r, bool simulated) {
    NoteChange();
    if (simulated) {
        BuildOwedShapesAsTheyAreNow(r);
        r.body->SetEnabled(true);
        r.body->SetAwake(true);
        return;
    }
    std::vector<std::pair<ColliderRecord*, std::vector<ColliderTouch>>> ended;
    for (ColliderRecord* c : r.colliders) {
        std::vector<ColliderTouch> touches = dispatcher.Take(*c);
        if (!touches.empty()) ended.emplace_back(c, std::move(touches));
    }
    const b2Vec2 velocity = r.body->GetLinearVelocity();
    r.body->SetEnabled(false);
    for (auto& [c, touches] : ended) DeliverExits(*c, touches, velocity);
}

void PhysicsWorld2D::Impl::SetGravity(b2Vec2 gravity) {
    NoteChange();
    world.SetGravity(gravity);
    // A sleeping body would not notice: wake every one.
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody && b->IsEnabled()) b->SetAwake(true);
}

void PhysicsWorld2D::Impl::SetLayerCollision(int layerA, int layerB, bool collide) {
    layers.Set(layerA, layerB, collide);
    for (auto& r : colliders_)
        if (r->inWorld) ApplyFilter(*r);
}

void PhysicsWorld2D::Impl::Reserve(int bodies, int colliders) {
    const auto wanted = [](int n) { return static_cast<std::size_t>(std::max(n, 0)); };
    Stock(bodies_, freeBodies_, wanted(bodies));
    Stock(colliders_, freeColliders_, wanted(colliders));
    pendingBodies_.reserve(pendingBodies_.size() + wanted(bodies));
    pendingColliders_.reserve(pendingColliders_.size() + wanted(colliders));
    // A landing pile begins and ends about two touches a collider in its busiest steps.
    recorder.Reserve(2 * (colliders_.size() + freeColliders_.size()));
    const auto touchers = std::count_if(colliders_.begin(), colliders_.end(),
                                        [](const auto& r) { return r->inWorld && OnDynamicBody(*r); });
    expectedTouchers_ = static_cast<std::size_t>(touchers) + pendingColliders_.size() + wanted(colliders);
    for (auto& r : colliders_)
        if (r->inWorld) ReserveTouches(*r);
}

// Marks the step for its duration, even if a handler throws, and drops what was recorded.
class PhysicsWorld2D::Impl::StepScope {
public:
    explicit StepScope(Impl& impl) : impl_(impl) { impl_.stepping_ = true; }
    ~StepScope() {
        impl_.recorder.SetRecording(false);
        impl_.recorder.Contacts().clear();
        impl_.stepping_ = false;
    }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

private:
    Impl& impl_;
};

void PhysicsWorld2D::Impl::Step(float dt) {
    if (stepping_ || delivering_ > 0) throw std::logic_error("PhysicsWorld2D::Step from inside a physics event");
    StepScope scope(*this);
    Compact();
    if (used_ && bodies_.empty() && colliders_.empty() && world.GetBodyCount() == 0) StartAfresh();
    JoinPending();
    if (NothingToPush(dt)) return;
    PushTransforms(dt);
    if (NothingCanMove(dt)) return;
    Simulate(dt);
    WriteBack();
    Dispatch();
}

// Box2D's step of a world in which every enabled body sleeps, and to which nothing was done
// since its last step, changes nothing: no body is solved, no contact updated (both need an
// awake body), no pair found (nothing was added or moved), no event sent, and its continuous
// pass, which still visits every contact, finds none to sweep. Forces are already clear (a
// sleeping body holds none). Only the step length is kept for the next step's warm start.
bool PhysicsWorld2D::Impl::NothingCanMove(float dt) const { return !changed_ && !anyAwake_ && dt == lastDt_; }

// A push finds nothing to do when, since the last one, no step ran (a step wakes, sends to
// sleep and moves bodies), no watched transform moved (so every record's stamp stands), no
// layer changed and no force was added. When no step follows either, the world stands
// exactly as after that push: the records need not be visited at all.
bool PhysicsWorld2D::Impl::NothingToPush(float dt) const {
    return NothingCanMove(dt) && !forceAdded_ && !steppedSincePush_ &&
           Transform::GetWatchedChangeCount() == pushedTransformChanges_ &&
           GameObject::GetLayerChangeCount() == pushedLayerChanges_;
}

void PhysicsWorld2D::Impl::Simulate(float dt) {
    recorder.SetRecording(true);
    world.Step(dt, PhysicsWorld2D::kVelocityIterations, PhysicsWorld2D::kPositionIterations);
    recorder.SetRecording(false);
    changed_ = false;
    refilteredSinceStep_ = false;
    owedSinceStep_ = false;
    steppedSincePush_ = true;
    lastDt_ = dt;
    ++motionStamp_;
}

// Bodies first, so that colliders find them. Adopting a collider ends its touches, whose
// handlers may enable more: the queues are worked off until they are empty.
void PhysicsWorld2D::Impl::JoinPending() {
    while (!pendingBodies_.empty() || !pendingColliders_.empty()) {
        for (size_t i = 0; i < pendingBodies_.size(); ++i)
            if (Rigidbody2D* rb = pendingBodies_[i].Get(); rb && ShouldBeInWorld(*rb)) JoinBody(*rb);
        pendingBodies_.clear();
        for (size_t i = 0; i < pendingColliders_.size(); ++i)
            if (Collider2D* c = pendingColliders_[i].Get(); c && ShouldBeInWorld(*c)) JoinCollider(*c);
        pendingColliders_.clear();
    }
}

// Pushing a body runs none of the game's code, so nothing joins or leaves while the bodies
// are pushed. The colliders go by index, re-reading the list: a rebuild's exit events may add
// or remove records, and add forces, which the next push hands on.
void PhysicsWorld2D::Impl::PushTransforms(float dt) {
    const bool unmoved = RecordsCurrent();
    pushedTransformChanges_ = Transform::GetWatchedChangeCount();
    pushedLayerChanges_ = GameObject::GetLayerChangeCount();
    steppedSincePush_ = false;
    bool anyAwake = false;
    for (const std::unique_ptr<BodyRecord>& record : bodies_) {
        BodyRecord& r = *record;
        if (!r.inWorld || !r.Alive()) continue;
        PushBody(r, dt, unmoved);
        // The record's pose is the object's now (the stamp says so): the step starts there.
        r.rigidbody->RememberPoseBeforeStep(r.pose);
        anyAwake = anyAwake || (r.body->IsAwake() && r.body->IsEnabled());
    }
    anyAwake_ = anyAwake;
    forceAdded_ = false;
    for (size_t i = 0; i < colliders_.size() && !unmoved; ++i) {
        ColliderRecord& r = *colliders_[i];
        if (r.inWorld && r.Alive()) PushCollider(r);
    }
    if (owedSinceStep_ && refilteredSinceStep_) BuildAllOwedShapes();
    // Exit events of a rebuild may have moved an object already looked at.
    NoteRecordsCurrent(pushedTransformChanges_, pushedLayerChanges_);
}

bool PhysicsWorld2D::Impl::RecordsCurrent() const {
    return recordsCurrent_ && Transform::GetWatchedChangeCount() == currentTransformChanges_ &&
           GameObject::GetLayerChangeCount() == currentLayerChanges_;
}

// Current only when nothing changed since the counts were taken, as the records were read.
void PhysicsWorld2D::Impl::NoteRecordsCurrent(std::uint64_t transformChanges, std::uint64_t layerChanges) {
    recordsCurrent_ = Transform::GetWatchedChangeCount() == transformChanges &&
                      GameObject::GetLayerChangeCount() == layerChanges;
    currentTransformChanges_ = transformChanges;
    currentLayerChanges_ = layerChanges;
}

// A body whose object the game moved jumps there; the forces added since the last step
// act over this one (Box2D clears them after it). A body holds a force only when one was
// added since the last push (AddForce on a body in the world says so) or when it has not
// been pushed yet (it may bring one from outside the world): the others are not looked at.
//
// Box2D sweeps every dynamic body against static ones, so no ball passes through a track.
// Sweeping against other moving bodies (Box2D's bullets) is needed only by a body fast
// enough to cross half its thickness in one step: a pile of bullets jams, stays overlapped
// and never sleeps, so a continuous body is a bullet only while it is that fast.
void PhysicsWorld2D::Impl::PushBody(BodyRecord& r, float dt, bool unmoved) {
    Rigidbody2D& rb = *r.rigidbody;
    const Transform& t = *r.transform;
    if (!unmoved && t.GetChangeStamp() != r.stamp) {
        const Pose2D now = Pose2D::Of(t);
        if (now != r.pose) {
            NoteChange();
            BodyMotion::Teleport(world, *r.body, now);
            r.pose = now;
        }
        r.stamp = t.GetChangeStamp();
    }
    r.awakeBeforeStep = r.body->IsAwake();
    if (rb.continuousCollision && r.awakeBeforeStep)
        BodyMotion::SetBulletWhileFast(*r.body, r.thickness, dt);
    const bool mayHoldForce = forceAdded_ || !r.pushed;
    r.pushed = true;
    if (!mayHoldForce) return;
    const glm::vec2 force = rb.pendingForce_;
    if (force == glm::vec2(0.0f)) return;
    rb.pendingForce_ = glm::vec2(0.0f);
    if (rb.simulated_ && r.body->GetType() == b2_dynamicBody && std::isfinite(force.x) && std::isfinite(force.y))
        r.body->ApplyForceToCenter(ToB2(force), true);
}

// A collider without a body follows its object; any collider whose object was rescaled or
// moved on its body, or whose layer changed, is brought up to date. One whose object was
// moved out from under its body finds its new place. A collider whose transform has not
// changed since it was last looked at is as it was.
void PhysicsWorld2D::Impl::PushCollider(ColliderRecord& r) {
    GameObject& go = r.collider->GetGameObject();
    if (go.GetLayer() != r.layer) {
        LayerMatrix::Category(go.GetLayer());
        r.layer = go.GetLayer();
        ApplyFilter(r);
    }
    const Transform& t = *r.transform;
    if (t.GetChangeStamp() == r.stamp) return;
    if (!r.host) {
        const Pose2D now = Pose2D::Of(t);
        if (now != r.pose) {
            NoteChange();
            BodyMotion::Teleport(world, *r.body, now);
            r.pose = now;
        }
    }
    const std::optional<glm::mat3> frame = FrameOf(r);
    if (!frame)
        Rehome(*r.collider);
    else if (*frame != r.owedFrame.value_or(r.shapeFrame))
        RebuildOrOwe(r, *frame);
    if (r.inWorld) r.stamp = t.GetChangeStamp();
}

// The change is noted either way: the step that follows runs as it would after a rebuild.
void PhysicsWorld2D::Impl::RebuildOrOwe(ColliderRecord& r, const glm::mat3& frame) {
    if (!MayOweShape(r)) {
        Rebuild(r, frame);
        return;
    }
    NoteChange();
    r.owedFrame = frame;
    owedSinceStep_ = true;
}

// Only bodies that were awake on either side of the step can have moved.
void PhysicsWorld2D::Impl::WriteBack() {
    recordsCurrent_ = RecordsCurrent();
    for (auto& r : bodies_) {
        if (!r->inWorld || !r->Alive() || r->body->GetType() == b2_staticBody) continue;
        if (r->awakeBeforeStep || r->body->IsAwake()) WriteBack(*r);
    }
    if (recordsCurrent_) currentTransformChanges_ = Transform::GetWatchedChangeCount();
}

// Moving a body's object moves its own collider's object, but not the collider's place on
// the body: such a collider stays up to date when it was before. A watched object below it
// (a collider on a child) moves too, which only its push would see.
void PhysicsWorld2D::Impl::WriteBack(BodyRecord& r) {
    const Transform& t = *r.transform;
    const std::uint32_t before = t.GetChangeStamp();
    const std::uint64_t changes = Transform::GetWatchedChangeCount();
    if (!BodyMotion::WriteBack(r)) return;
    r.stamp = t.GetChangeStamp();
    for (ColliderRecord* c : r.colliders)
        if (c->stamp == before && c->transform == &t) c->stamp = r.stamp;
    if (Transform::GetWatchedChangeCount() - changes != r.stamp - before) recordsCurrent_ = false;
}

void PhysicsWorld2D::Impl::Dispatch() {
    const std::vector<RecordedContact>& contacts = recorder.Contacts();
    for (size_t i = 0; i < contacts.size(); ++i) dispatcher.Apply(contacts[i]);
}

// Records that left are freed here, when no event in flight can still name them.
// Box2D's broad phase and allocators keep the shape of everything that was ever in the
// world, and the order in which contacts are solved follows it. A world that has emptied
// (one level gone, the next not yet in) starts again as new, so that a level plays the same
// on its hundredth start of a session as on its first.
void PhysicsWorld2D::Impl::StartAfresh() {
    NoteChange();
    const b2Vec2 gravity = world.GetGravity();
    world.SetContactListener(nullptr);
    world.~b2World();
    new (&world) b2World(gravity);
    world.SetAllowSleeping(true);
    world.SetContactListener(&recorder);
    used_ = false;
}

void PhysicsWorld2D::Impl::Compact() {
    if (!leftSinceCompact_) return;
    Recycle(bodies_, freeBodies_);
    Recycle(colliders_, freeColliders_);
    leftSinceCompact_ = false;
}

}  // namespace engine
