#pragma once
#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}

namespace tavimo {

class Ball;
class BallsSpawner;

// What a level holds before the deal: its placed ball types with the triples they need, in
// the order the types first occur, and the total of placed balls and dropper capacity. The
// deal and the level check both start from it, so they cannot disagree about a level.
class LevelBallTally {
public:
    struct TypeTriples {
        std::int32_t Type = 0;
        std::int32_t Count = 0;    // placed balls of this type
        std::int32_t Triples = 0;  // triples needed to hold them
    };

    std::vector<TypeTriples> Types;
    std::int64_t Total = 0;

    static LevelBallTally Of(const std::vector<Ball*>& placedBalls, const std::vector<BallsSpawner*>& spawners);
    // Over a template kept outside the scene, by the objects' own active flags, which is what
    // a copy under an active parent would show.
    static LevelBallTally OfTemplate(engine::GameObject& templateRoot);

    void AddPlaced(std::int32_t ballType);
    void AddDropper(const BallsSpawner& spawner);
    // Adds one triple of the type, appending it if it is new.
    void AddTriple(std::int32_t ballType);

    std::int64_t SumTriples() const;
    // Triples the whole level needs, less those the placed balls already claim.
    std::int64_t MissingTriples() const;

    // The balls a dropper takes from the deal; a malformed negative capacity takes none.
    static std::int64_t Capacity(const BallsSpawner& spawner);
    // ⌈count / CollectBallCt⌉.
    static std::int32_t TriplesFor(std::int32_t count);

private:
    TypeTriples& Entry(std::int32_t ballType);
};

}  // namespace tavimo
