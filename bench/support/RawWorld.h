#pragma once
#include <memory>

class b2World;

namespace tavimo::bench {

// A Box2D world built with Box2D's own API as a copy of another at one moment: every body
// with its type, pose, velocities, damping, flags (awake, bullet, sleeping allowed, fixed
// rotation, enabled) and mass, every fixture with its shape, material, filter and sensor
// flag, the world's gravity and solver settings, in the same list order. What Box2D does not
// let anyone read is not copied: contacts and their warm-starting impulses (the first step
// builds them) and the sleep timers of awake bodies (they start again from zero).
class RawWorld {
public:
    explicit RawWorld(const b2World& source);
    ~RawWorld();
    RawWorld(const RawWorld&) = delete;
    RawWorld& operator=(const RawWorld&) = delete;

    // One step with the game's step length and iterations, and no contact listener.
    void Step();
    const b2World& World() const { return *world_; }

private:
    std::unique_ptr<b2World> world_;
};

}  // namespace tavimo::bench
