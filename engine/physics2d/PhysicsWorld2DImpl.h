#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <box2d/b2_world.h>

#include "engine/core/Ref.h"
#include "engine/physics2d/BodyRecord.h"
#include "engine/physics2d/ColliderRecord.h"
#include "engine/physics2d/ContactDispatcher.h"
#include "engine/physics2d/ContactRecorder.h"
#include "engine/physics2d/LayerMatrix.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

class Scene;

// The Box2D world behind PhysicsWorld2D and the records that tie its bodies and shapes to
// components. An enabled component joins at the start of the next step, so that the fields
// set right after AddComponent or Instantiate are the ones it is built from. It leaves when
// it is disabled or destroyed; leaving ends its touches with exit events inside that call,
// while both components still exist. Records are freed only at the start of the next step.
struct PhysicsWorld2D::Impl {
    Impl(PhysicsWorld2D& owner, Scene& scene);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // The world that objects of `scene` join: the most recent live one made for it.
    static Impl* For(const Scene* scene);
    static Impl* Current();
    // The record behind a component, or nullptr if it is in no world. A copy made by
    // Instantiate carries its original's pointer; the owner check refuses it.
    static BodyRecord* Find(const Rigidbody2D& rigidbody);
    static ColliderRecord* Find(const Collider2D& collider);
    static Impl& Of(PhysicsWorld2D* world) { return world->GetImpl(); }

    // Queues an enabled component to join at the start of the next step.
    void Enqueue(Rigidbody2D& rigidbody) {
        NoteChange();
        pendingBodies_.emplace_back(&rigidbody);
    }
    void Enqueue(Collider2D& collider) {
        NoteChange();
        pendingColliders_.emplace_back(&collider);
    }
    // Something that can move a body, change its speed or what it meets: the next step runs
    // Box2D whatever sleeps, and readers of the motion stamp look again.
    void NoteChange() {
        changed_ = true;
        ++motionStamp_;
    }
    std::uint64_t MotionStamp() const { return motionStamp_; }
    // A force added to a body in the world, to be handed to Box2D at the next push.
    void NoteForce() { forceAdded_ = true; }
    void JoinBody(Rigidbody2D& rigidbody);
    void LeaveBody(BodyRecord& record);
    void JoinCollider(Collider2D& collider);
    void LeaveCollider(ColliderRecord& record);
    // Builds the collider's shapes again; its touches end now and begin again next step.
    void Rebuild(ColliderRecord& record) {
        if (record.inWorld) Rebuild(record, FrameOf(record));
    }
    void SetSimulated(BodyRecord& record, bool simulated);
    void RefreshMass(BodyRecord& record);
    void SetGravity(b2Vec2 gravity);
    void SetLayerCollision(int layerA, int layerB, bool collide);
    void Reserve(int bodies, int colliders);

    void Step(float dt);

    PhysicsWorld2D& owner;
    Scene& scene;
    ContactRecorder recorder;
    b2World world;
    ContactDispatcher dispatcher;
    LayerMatrix layers;

private:
    class StepScope;

    BodyRecord* NearestBody(const Collider2D& collider) const;
    std::optional<glm::mat3> FrameOf(const ColliderRecord& record) const;
    // With the frame already worked out for the record (nullopt: keep the one it has).
    void Rebuild(ColliderRecord& record, const std::optional<glm::mat3>& frame);
    void AdoptColliders(BodyRecord& record);
    void Rehome(Collider2D& collider);
    void ReserveTouches(ColliderRecord& record);
    void BuildFixtures(ColliderRecord& record);
    void DestroyFixtures(ColliderRecord& record);
    void AfterShapesChanged(ColliderRecord& record);
    void ApplyFilter(ColliderRecord& record);
    bool MayOweShape(const ColliderRecord& record) const;
    void RebuildOrOwe(ColliderRecord& record, const glm::mat3& frame);
    void BuildOwed(ColliderRecord& record);
    void Reshape(ColliderRecord& record, const glm::mat3& frame, int layer);
    void BuildOwedShapes(BodyRecord& host);
    void BuildOwedShapesAsTheyAreNow(BodyRecord& host);
    void BuildAllOwedShapes();
    void DeliverExits(ColliderRecord& record, const std::vector<ColliderTouch>& touches, b2Vec2 velocity);

    void JoinPending();
    void PushTransforms(float dt);
    void PushBody(BodyRecord& record, float dt, bool unmoved);
    bool RecordsCurrent() const;
    void NoteRecordsCurrent(std::uint64_t transformChanges, std::uint64_t layerChanges);
    void PushCollider(ColliderRecord& record);
    bool NothingCanMove(float dt) const;
    bool NothingToPush(float dt) const;
    void Simulate(float dt);
    void WriteBack();
    void WriteBack(BodyRecord& record);
    void Dispatch();
    void Compact();
    void StartAfresh();

    std::vector<std::unique_ptr<BodyRecord>> bodies_;         // in joining order
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;  // in joining order
    // Records that left, kept with their lists' memory for the next to join, so that balls
    // coming and going do not allocate once the pools have grown.
    std::vector<std::unique_ptr<BodyRecord>> freeBodies_;
    std::vector<std::unique_ptr<ColliderRecord>> freeColliders_;
    std::vector<Ref<Rigidbody2D>> pendingBodies_;
    std::vector<Ref<Collider2D>> pendingColliders_;
    std::uint64_t nextOrder_ = 0;
    // A collider on no dynamic body touches only colliders on dynamic bodies: how many of
    // those the world was last told to expect (in it, queued and to come), so that such a
    // collider, a track or a chute, has room for all of them.
    std::size_t expectedTouchers_ = 0;
    int delivering_ = 0;  // exit events being handed out outside the step
    bool stepping_ = false;
    bool leftSinceCompact_ = false;
    bool used_ = false;  // something joined since the world was made
    bool changed_ = true;  // by the game, since Box2D last stepped
    bool anyAwake_ = true;  // an enabled body awake as this step begins
    float lastDt_ = 0.0f;   // of Box2D's last step
    std::uint64_t motionStamp_ = 0;
    // What the last push saw, and what has happened since that it did not see.
    std::uint64_t pushedTransformChanges_ = 0;  // Transform::GetWatchedChangeCount() as it began
    std::uint64_t pushedLayerChanges_ = 0;      // GameObject::GetLayerChangeCount() as it began
    bool forceAdded_ = false;
    bool steppedSincePush_ = false;
    // Every record's stamp and layer were its object's when the counts of watched transform
    // and layer changes stood here: while they still do, no object was moved, rescaled or
    // put on another layer by the game, and a push need only look at the bodies' motion.
    // Write-backs keep it so while they change no watched transform but their own body's.
    bool recordsCurrent_ = false;
    std::uint64_t currentTransformChanges_ = 0;
    std::uint64_t currentLayerChanges_ = 0;
    // Shapes of bodies out of the simulation are built when the body comes back, not each
    // time their object is rescaled (a ball popping in grows every frame): nothing but
    // Box2D's step could tell. At its start it pairs up the shapes it knows that moved since
    // its last step only when it was told of a new shape, a new body or a teleport meanwhile;
    // otherwise it does so after solving. A new filter moves a shape without telling: when a
    // shape was owed and one was refiltered since the last step, the owed shapes are built
    // before the step, as their pushes would have built them.
    bool owedSinceStep_ = false;
    bool refilteredSinceStep_ = false;
};

}  // namespace engine
