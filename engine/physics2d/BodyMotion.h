#pragma once
#include <box2d/b2_collision.h>

#include "engine/physics2d/Pose2D.h"

class b2Body;
class b2World;

namespace engine {

struct BodyRecord;

// Moving bodies by hand, and what Box2D needs to hear about it.
class BodyMotion {
public:
    // The box around every shape of the body where it stands; false if it has none.
    static bool Bounds(const b2Body& body, b2AABB& box);
    // The smallest extent of the body's solid shapes; 0 if it has none with area.
    static float Thickness(const b2Body& body);
    // Makes the body a bullet (swept against other moving bodies) while it would cross half
    // its thickness in a step of `dt`, and not otherwise.
    static void SetBulletWhileFast(b2Body& body, float thickness, float dt);
    // Wakes every moving body whose shapes may overlap `box`, except `self`. Box2D only
    // updates contacts where one side is awake, so a sleeping ball would not notice a
    // static shape that moved into it, or out from under it.
    static void WakeAround(b2World& world, const b2Body* self, const b2AABB& box);
    // Puts the body where the game moved its object, waking what it leaves and what it meets.
    static void Teleport(b2World& world, b2Body& body, const Pose2D& pose);
    // Writes the body's pose to its object's transform (x, y and turn; z stays) if it moved
    // since the last write; returns whether it did.
    static bool WriteBack(BodyRecord& record);
};

}  // namespace engine
