#include "engine/physics2d/ContactDispatcher.h"

#include <algorithm>

#include <box2d/b2_body.h>

#include "engine/core/GameObject.h"
#include "engine/physics2d/BodyRecord.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"

namespace engine {
namespace {

glm::vec2 ToGlm(b2Vec2 v) { return {v.x, v.y}; }

Rigidbody2D* LiveRigidbody(const ColliderRecord& record) {
    return record.host && record.host->Alive() ? record.host->rigidbody : nullptr;
}

// The receiver's view: `collider` is the other side; the normal points from the other side
// towards the receiver, so a ball resting on a track is told "up".
Collision2D ViewFrom(ColliderRecord& receiver, ColliderRecord& other, const ContactSnapshot& s, bool receiverIsA) {
    Collision2D c;
    c.collider = other.collider;
    c.otherCollider = receiver.collider;
    c.rigidbody = LiveRigidbody(other);
    c.otherRigidbody = LiveRigidbody(receiver);
    c.gameObject = &other.collider->GetGameObject();
    const b2Vec2 own = receiverIsA ? s.velocityA : s.velocityB;
    const b2Vec2 theirs = receiverIsA ? s.velocityB : s.velocityA;
    c.relativeVelocity = ToGlm(theirs - own);
    c.contactCount = s.pointCount;
    const b2Vec2 normal = receiverIsA ? -s.normal : s.normal;
    for (int i = 0; i < s.pointCount; ++i) {
        ContactPoint2D& point = c.contacts[static_cast<size_t>(i)];
        point.point = ToGlm(s.points[i]);
        point.normal = ToGlm(normal);
    }
    return c;
}

}  // namespace

ColliderTouch* ContactDispatcher::Find(ColliderRecord& record, const ColliderRecord* other) {
    auto it = std::find_if(record.touches.begin(), record.touches.end(), [&](const ColliderTouch& t) { return t.other == other; });
    return it == record.touches.end() ? nullptr : &*it;
}

void ContactDispatcher::Erase(ColliderRecord& record, const ColliderRecord* other) {
    auto it = std::find_if(record.touches.begin(), record.touches.end(), [&](const ColliderTouch& t) { return t.other == other; });
    if (it != record.touches.end()) record.touches.erase(it);
}

void ContactDispatcher::Apply(const RecordedContact& contact) {
    ColliderRecord& a = *contact.a;
    ColliderRecord& b = *contact.b;
    if (!a.inWorld || !b.inWorld || a.epoch != contact.epochA || b.epoch != contact.epochB) return;
    ColliderTouch* ab = Find(a, &b);
    ColliderTouch* ba = Find(b, &a);
    if (contact.begun) {
        if (ab && ba) {
            ++ab->contacts;
            ++ba->contacts;
            return;
        }
        a.touches.push_back({&b, 1, contact.trigger});
        b.touches.push_back({&a, 1, contact.trigger});
        Deliver(Phase::Enter, contact.trigger, a, b, contact.snapshot);
        return;
    }
    if (!ab || !ba) return;
    --ba->contacts;
    if (--ab->contacts > 0) return;
    const bool trigger = ab->trigger;
    Erase(a, &b);
    Erase(b, &a);
    Deliver(Phase::Exit, trigger, a, b, contact.snapshot);
}

std::vector<ColliderTouch> ContactDispatcher::Take(ColliderRecord& record) {
    ++record.epoch;
    // A copy, not a move: the record keeps its list's room for the touches to come (a ball
    // growing in is rebuilt, and so taken, every frame), and a record without touches, the
    // usual case, costs no allocation.
    std::vector<ColliderTouch> touches(record.touches.begin(), record.touches.end());
    record.touches.clear();
    for (const ColliderTouch& t : touches) Erase(*t.other, &record);
    return touches;
}

void ContactDispatcher::DeliverExits(ColliderRecord& record, const std::vector<ColliderTouch>& touches, b2Vec2 ownVelocity) {
    for (const ColliderTouch& t : touches) {
        ContactSnapshot s;
        s.velocityA = ownVelocity;
        if (t.other->body) s.velocityB = t.other->body->GetLinearVelocity();
        Deliver(Phase::Exit, t.trigger, record, *t.other, s);
    }
}

void ContactDispatcher::Deliver(Phase phase, bool trigger, ColliderRecord& a, ColliderRecord& b,
                                const ContactSnapshot& snapshot) {
    const bool aFirst = a.order < b.order;
    DeliverTo(phase, trigger, aFirst ? a : b, aFirst ? b : a, snapshot, aFirst);
    DeliverTo(phase, trigger, aFirst ? b : a, aFirst ? a : b, snapshot, !aFirst);
}

// The components of the receiver's object that listen to touches and are active, enabled and
// not marked for destruction (nor is their object) hear it, in component order; the list is re-read after every call because a
// handler may add or remove components.
void ContactDispatcher::DeliverTo(Phase phase, bool trigger, ColliderRecord& receiver, ColliderRecord& other,
                                  const ContactSnapshot& snapshot, bool receiverIsA) {
    for (int i = 0;; ++i) {
        if (!receiver.Alive() || !other.Alive()) return;
        GameObject& go = receiver.collider->GetGameObject();
        if (go.IsDestroyPending() || i >= go.GetComponentCount()) return;
        Component& component = go.GetComponentAt(i);
        if (!component.HasHook(Component::kContacts) || component.IsDestroyPending() || !component.IsActiveAndEnabled())
            continue;
        Call(phase, trigger, component, ViewFrom(receiver, other, snapshot, receiverIsA), *other.collider);
    }
}

void ContactDispatcher::Call(Phase phase, bool trigger, Component& component, const Collision2D& collision,
                             Collider2D& other) {
    if (trigger)
        phase == Phase::Enter ? component.OnTriggerEnter2D(other) : component.OnTriggerExit2D(other);
    else
        phase == Phase::Enter ? component.OnCollisionEnter2D(collision) : component.OnCollisionExit2D(collision);
}

}  // namespace engine
