/*
 * Flattens a Box2D contact into a plain value that can be read after the step, when the contact
 * itself may be gone.
 */
#include "engine/physics2d/ContactRecorder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/physics2d/ColliderRecord.h"

namespace engine {
namespace {
// The fixture's user data must hold its ColliderRecord, as Record dereferences the result without
// a null test.
ColliderRecord* RecordOf(b2Fixture& fixture) {
    return reinterpret_cast<ColliderRecord*>(fixture.GetUserData().pointer);
}
}  // namespace

void ContactRecorder::Record(b2Contact& contact, bool begun) {
    if (!recording_) return;
    b2Fixture& fa = *contact.GetFixtureA();
    b2Fixture& fb = *contact.GetFixtureB();
    RecordedContact& r = contacts_.emplace_back();
    r.a = RecordOf(fa);
    r.b = RecordOf(fb);
    // Copied now so that ContactDispatcher::Apply can tell later whether either side's contacts
    // were thrown away after this one was recorded.
    r.epochA = r.a->epoch;
    r.epochB = r.b->epoch;
    r.begun = begun;
    r.trigger = fa.IsSensor() || fb.IsSensor();
    r.snapshot.velocityA = fa.GetBody()->GetLinearVelocity();
    r.snapshot.velocityB = fb.GetBody()->GetLinearVelocity();
    // Ends and triggers carry velocities only, with pointCount left at 0.
    if (!begun || r.trigger) return;
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    r.snapshot.pointCount = contact.GetManifold()->pointCount;
    r.snapshot.normal = manifold.normal;
    for (int i = 0; i < r.snapshot.pointCount; ++i) r.snapshot.points[i] = manifold.points[i];
}

}  // namespace engine
