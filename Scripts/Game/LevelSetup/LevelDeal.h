#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace tavimo {

class Level;
struct LevelData;

// What the deal of one level is made from, and what it makes: the queue of ball types each
// dropper is handed. The placed balls keep their authored types, so the queues are the
// whole of what a seed changes on the board; two seeds that give the same queues deal the
// same board, and a win found for one is a win for the other.
class LevelDeal {
public:
    using Queues = std::vector<std::vector<std::int32_t>>;

    std::vector<std::int32_t> PlacedTypes;  // in collection order
    std::vector<std::int64_t> Capacities;   // each dropper's share, in collection order
    std::vector<std::int32_t> FillUpTypes;  // Level.CurBallTypes

    // From the level copy on the board, as the deal collects it.
    static LevelDeal Of(const Level& level);
    // From a level file, whose elements come in the order the built level collects them.
    static LevelDeal Of(const LevelData& level);

    // The deal from the global generator as it stands: the fill-up draws, then the shuffle.
    Queues Deal() const;
    // The deal a seed gives; the global generator is left as it was found.
    Queues DealWithSeed(std::int32_t seed) const;
    // Whether the deal draws at all: a level without droppers, or whose droppers can only
    // be handed one type, deals the same board with every seed.
    bool DependsOnSeed() const;

    // The first of `proven` whose deal is the board `seed` deals, if any.
    std::optional<std::int32_t> ProvenSeedFor(std::int32_t seed, const std::vector<std::int32_t>& proven) const;
};

}  // namespace tavimo
