#pragma once
#include <vector>

#include "engine/physics2d/ColliderRecord.h"
#include "engine/physics2d/ContactRecorder.h"

namespace engine {

class Component;
class Collider2D;
struct Collision2D;

// Turns Box2D's per-shape contacts into per-collider touches and hands the begin and end of
// each touch to the components of both objects, the side that joined the world first
// hearing it first. A collider's shapes may touch another collider's in several places
// (an edge track is many segments): its enter comes with the first, its exit with the last.
//
// Who hears what when a collider goes (disabled, destroyed, its body unsimulated): the exits
// are handed out inside that call, while both colliders still exist, so the surviving side
// always gets a Collision2D (or Collider2D&) that is valid for the duration of its handler.
// The going side's own components hear them only while they are active, enabled and not
// marked for destruction: a ball whose collider and body are destroyed hears its exits; a
// ball destroyed whole, or switched off, does not.
//
// Handlers may disable, destroy or move anything. Every pointer handed to them is checked
// against the component's anchor just before the call, so a component freed by an earlier
// handler (DestroyImmediate) is never reached; the other side of such a touch then hears
// nothing more.
class ContactDispatcher {
public:
    // One contact recorded during the step. Contacts of colliders that have left, or whose
    // contacts were thrown away since (epoch), are stale and skipped.
    void Apply(const RecordedContact& contact);

    // Forgets every touch of `record`, for a caller about to destroy its contacts; the exits
    // are delivered by DeliverExits once the world is consistent again.
    std::vector<ColliderTouch> Take(ColliderRecord& record);
    void DeliverExits(ColliderRecord& record, const std::vector<ColliderTouch>& touches, b2Vec2 ownVelocity);

private:
    enum class Phase { Enter, Exit };

    static ColliderTouch* Find(ColliderRecord& record, const ColliderRecord* other);
    static void Erase(ColliderRecord& record, const ColliderRecord* other);
    void Deliver(Phase phase, bool trigger, ColliderRecord& a, ColliderRecord& b, const ContactSnapshot& snapshot);
    void DeliverTo(Phase phase, bool trigger, ColliderRecord& receiver, ColliderRecord& other,
                   const ContactSnapshot& snapshot, bool receiverIsA);
    static void Call(Phase phase, bool trigger, Component& component, const Collision2D& collision, Collider2D& other);
};

}  // namespace engine
