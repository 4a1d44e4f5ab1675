#include "engine/physics2d/BodyMotion.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/physics2d/BodyRecord.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {
namespace {

class Waker final : public b2QueryCallback {
public:
    explicit Waker(const b2Body* self) : self_(self) {}
    bool ReportFixture(b2Fixture* fixture) override {
        b2Body* body = fixture->GetBody();
        if (body != self_ && body->GetType() != b2_staticBody) body->SetAwake(true);
        return true;
    }

private:
    const b2Body* self_;
};

}  // namespace

bool BodyMotion::Bounds(const b2Body& body, b2AABB& box) {
    bool any = false;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB part;
            f->GetShape()->ComputeAABB(&part, body.GetTransform(), child);
            if (any)
                box.Combine(part);
            else
                box = part;
            any = true;
        }
    return any;
}

float BodyMotion::Thickness(const b2Body& body) {
    float thinnest = 0.0f;
    const b2Transform identity(b2Vec2_zero, b2Rot(0.0f));
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        const b2Shape::Type type = f->GetType();
        if (f->IsSensor() || (type != b2Shape::e_circle && type != b2Shape::e_polygon)) continue;
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, identity, 0);
        const b2Vec2 size = box.upperBound - box.lowerBound;
        const float extent = std::min(size.x, size.y);
        thinnest = thinnest > 0.0f ? std::min(thinnest, extent) : extent;
    }
    return thinnest;
}

void BodyMotion::SetBulletWhileFast(b2Body& body, float thickness, float dt) {
    body.SetBullet(body.GetLinearVelocity().Length() * dt > 0.5f * thickness);
}

void BodyMotion::WakeAround(b2World& world, const b2Body* self, const b2AABB& box) {
    Waker waker(self);
    world.QueryAABB(&waker, box);
}

void BodyMotion::Teleport(b2World& world, b2Body& body, const Pose2D& pose) {
    b2AABB before;
    const bool hadShapes = Bounds(body, before);
    body.SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
    if (!body.IsEnabled()) return;
    if (body.GetType() != b2_staticBody) body.SetAwake(true);
    b2AABB after;
    if (!Bounds(body, after)) return;
    if (hadShapes) after.Combine(before);
    WakeAround(world, &body, after);
}

bool BodyMotion::WriteBack(BodyRecord& r) {
    const b2Vec2 p = r.body->GetPosition();
    const float angle = r.body->GetAngle();
    if (p == r.writtenPosition && angle == r.writtenAngle) return false;
    // Only a turn that changed is written, so an object that never turns keeps its tilt.
    r.transform->SetWorldPose2D(glm::vec2(p.x, p.y), angle != r.writtenAngle ? &angle : nullptr);
    r.writtenPosition = p;
    r.writtenAngle = angle;
    // The body's own pose, not one read back through the hierarchy (an inverse, a product and
    // an arc tangent a body a step): the record's stamp says the transform is this pose now,
    // and a later move by the game is told by the stamp, not by comparing poses.
    r.pose = Pose2D{glm::vec2(p.x, p.y), angle};
    return true;
}

}  // namespace engine
