#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class b2Body;
class b2World;

namespace tavimo::bench {

// A Box2D world built with Box2D's own API as a copy of another at one moment: every body
// with its type, pose, velocities, damping, flags (awake, bullet, sleeping allowed, fixed
// rotation, enabled) and mass, every fixture with its shape, material, filter and sensor
// flag, the world's gravity and solver settings, in the same list order. What Box2D does not
// let anyone read is not copied: contacts and their warm-starting impulses (the first step
// builds them) and the sleep timers of awake bodies (they start again from zero).
//
// A body is a bullet (swept against other moving bodies) only while it is fast: the owner of
// the source world decides that before each step, and says for which bodies and with which
// thickness; the copy applies the physics layer's own rule to its bodies (one call of Box2D's
// API), so that it sweeps what the source would.
class RawWorld {
public:
    // The thickness a body is a bullet by, or nothing for one that never is.
    using BulletRule = std::function<std::optional<float>(const b2Body&)>;

    RawWorld(const b2World& source, const BulletRule& bulletRule);
    ~RawWorld();
    RawWorld(const RawWorld&) = delete;
    RawWorld& operator=(const RawWorld&) = delete;

    // The thickness the copy's body is a bullet by, for a copy of this copy.
    std::optional<float> BulletThicknessOf(const b2Body& body) const;
    // Before a step: each awake body under the bullet rule is a bullet while it would cross
    // half its thickness in that step.
    void SetBullets();
    // One step with the game's step length and iterations (or fewer velocity iterations), and
    // no contact listener.
    void Step();
    void Step(int velocityIterations);
    // No body a bullet from now on, whatever the rule says.
    void DropBullets();
    const b2World& World() const { return *world_; }

private:
    struct Swept {
        b2Body* body = nullptr;
        float thickness = 0.0f;
    };

    std::unique_ptr<b2World> world_;
    std::vector<Swept> swept_;
};

}  // namespace tavimo::bench
