#pragma once
#include <cstdint>

namespace engine {
class GameObject;
class PhysicsWorld2D;
}  // namespace engine

namespace tavimo {

// Where the balls' bodies stand in time: the physics world of an object's scene and its
// motion stamp. While two readings are equal and known, no body of that world has moved,
// changed speed, joined or left in between; without a world nothing is known.
struct BodiesMotion {
    const engine::PhysicsWorld2D* world = nullptr;
    std::uint64_t stamp = 0;

    static BodiesMotion Of(const engine::GameObject& object);
    bool SameAs(const BodiesMotion& earlier) const { return world && world == earlier.world && stamp == earlier.stamp; }
};

}  // namespace tavimo
