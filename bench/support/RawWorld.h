#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

class b2Body;
class b2World;

namespace tavimo::bench {

// A Box2D world built with Box2D's own API that lives beside the game's from the level's
// first frame and goes through the same history: before each of the game's steps it is told
// to follow the game's world, and takes in each body as it joins the simulation (its type,
// pose, velocities, damping, flags, mass, and every fixture's shape, material, filter and
// sensor flag, as they are at that moment), lets go of bodies that leave it, and moves the
// bodies the game moves by hand (static and kinematic ones: pins, tracks). Its dynamic bodies
// are Box2D's alone once taken in: what the game does to a ball in play (a ramp's push, a
// flight to the tray) is not copied, so it shows what Box2D would do without the game.
//
// Bodies are made when the game's are, switched off while the game's are, so that both
// worlds keep their bodies in the same list order (Box2D's island and solver order). A body
// is a bullet (swept against moving bodies) only while it is fast: before each step the copy
// applies the physics layer's rule to its bodies (one call of Box2D's API).
class RawWorld {
public:
    // The thickness a body is a bullet by, or nothing for one that never is.
    using BulletRule = std::function<std::optional<float>(const b2Body&)>;

    // Empty, with the source's gravity and solver settings.
    RawWorld(const b2World& source, BulletRule bulletRule);
    ~RawWorld();
    RawWorld(const RawWorld&) = delete;
    RawWorld& operator=(const RawWorld&) = delete;

    // Before each step of the source.
    void Follow(const b2World& source);
    // Before a step: each awake body under the bullet rule is a bullet while it would cross
    // half its thickness in that step.
    void SetBullets();
    // One step with the game's step length and iterations, and no contact listener.
    void Step();
    // How many bodies taken in stand elsewhere than their source (position, angle or
    // velocity not the same bits): 0 while both worlds went the same way.
    int BodiesApart(const b2World& source) const;
    const b2World& World() const { return *world_; }

private:
    struct Copy {
        b2Body* body = nullptr;
        std::optional<float> thickness;  // under the bullet rule
        std::uint64_t seen = 0;          // the Follow that last found its source
    };

    void TakeIn(const b2Body& source, Copy& copy);
    void Track(const b2Body& source, Copy& copy);
    void LetGoOfUnseen();

    std::unique_ptr<b2World> world_;
    BulletRule bulletRule_;
    std::unordered_map<const b2Body*, Copy> copies_;
    std::uint64_t follows_ = 0;
};

}  // namespace tavimo::bench
