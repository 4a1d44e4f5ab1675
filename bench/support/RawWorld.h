#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class b2Body;
class b2Fixture;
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
// worlds keep their bodies in the same list order (Box2D's island and solver order). Shapes
// are put in Box2D's broad phase in the order the game's were: Box2D numbers them in that
// order, and the lower number of a touching pair is its contact's first side, which decides
// how the solver pushes the pair apart. A body that came and was switched on since the last
// follow gets its shapes one by one, oldest first, in the order the shape rule says the game
// made them (the game makes a body's shapes when each collider joins, after every body of
// that step, and a collider without a body makes its own body then); a body switched on
// again gets its shapes when it is switched on, as Box2D gives them to the game's. A body
// is a bullet (swept against moving bodies) only while it is fast: before each step the copy
// applies the physics layer's rule to its bodies (one call of Box2D's API).
class RawWorld {
public:
    // The thickness a body is a bullet by, or nothing for one that never is.
    using BulletRule = std::function<std::optional<float>(const b2Body&)>;
    // When the game made a shape, earlier first; without it, in the order of their bodies.
    using ShapeRule = std::function<std::uint64_t(const b2Fixture&)>;

    // Empty, with the source's gravity and solver settings.
    RawWorld(const b2World& source, BulletRule bulletRule, ShapeRule shapeRule = nullptr);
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

    // A shape of a new body, still to be made in the copy.
    struct NewShape {
        std::uint64_t made = 0;  // by the shape rule
        const b2Fixture* source = nullptr;
        b2Body* body = nullptr;
    };

    void TakeIn(const b2Body& source, Copy& copy);
    void TakeInNew(const b2Body& source, Copy& copy);
    void SetUp(const b2Body& source, b2Body& body);
    static void SetMass(const b2Body& source, b2Body& body);
    void Finish(const b2Body& source, Copy& copy);
    void MakeNewShapes();
    void Track(const b2Body& source, Copy& copy, bool isNew);
    void LetGoOfUnseen();

    std::unique_ptr<b2World> world_;
    BulletRule bulletRule_;
    ShapeRule shapeRule_;
    std::vector<NewShape> newShapes_;
    std::vector<std::pair<const b2Body*, Copy*>> newBodies_;
    std::unordered_map<const b2Body*, Copy> copies_;
    std::uint64_t follows_ = 0;
};

}  // namespace tavimo::bench
