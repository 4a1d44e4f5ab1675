#include "tools/levels/generate/ColourDealer.h"

#include <algorithm>

#include "tools/levels/generate/BlockShapes.h"

namespace tavimo {
namespace {

int Placed(const std::vector<BuildingBlock>& blocks) {
    int total = 0;
    for (const BuildingBlock& block : blocks) total += block.balls;
    return total;
}

int Room(const BuildingBlock& block) {
    return std::min(BlockShapes::kMostBalls, static_cast<int>(block.ballSpots.size()));
}

// One ball more in the last block with room for it; false when none has.
bool AddOne(std::vector<BuildingBlock>& blocks) {
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block)
        if (block->balls > 0 && block->balls < Room(*block)) return ++block->balls, true;
    return false;
}

}  // namespace

bool ColourDealer::MakeTriples(std::vector<BuildingBlock>& blocks) {
    for (int step = 0; step < 2 && Placed(blocks) % 3 != 0; ++step)
        if (!AddOne(blocks)) break;
    for (auto block = blocks.rbegin(); block != blocks.rend() && Placed(blocks) % 3 != 0; ++block)
        while (block->balls > BlockShapes::kFewestBalls && Placed(blocks) % 3 != 0) --block->balls;
    return Placed(blocks) % 3 == 0;
}

std::vector<std::vector<std::int32_t>> ColourDealer::Deal(const std::vector<BuildingBlock>& blocks,
                                                          std::vector<std::int32_t>& used) {
    const int triples = Placed(blocks) / 3;
    const int colours = std::min(triples, draw_.Whole(kFewestColours, kMostColours));
    used.clear();
    for (int c = 0; c < colours; ++c) used.push_back(c);
    // Every colour gets one triple; the rest go to colours drawn at random.
    std::vector<std::int32_t> triple(static_cast<std::size_t>(triples));
    for (int t = 0; t < triples; ++t)
        triple[static_cast<std::size_t>(t)] = t < colours ? t : draw_.Whole(0, colours - 1);
    draw_.Shuffle(triple);
    std::vector<std::int32_t> deck;
    for (const std::int32_t colour : triple) deck.insert(deck.end(), 3, colour);
    // Each ball trades places with one up to kMixing further on: a triple spreads over
    // neighbouring blocks, so the blocks must be opened in a fitting order.
    for (std::size_t i = 0; i + 1 < deck.size(); ++i)
        std::swap(deck[i], deck[std::min(deck.size() - 1, i + static_cast<std::size_t>(draw_.Whole(0, kMixing)))]);
    // The deck is laid along one order of the blocks, an order in which the tray keeps up.
    std::vector<std::size_t> order;
    for (std::size_t b = 0; b < blocks.size(); ++b) order.push_back(b);
    draw_.Shuffle(order);
    std::vector<std::vector<std::int32_t>> dealt(blocks.size());
    std::size_t next = 0;
    for (const std::size_t b : order) {
        const auto from = deck.begin() + static_cast<long>(next);
        dealt[b].assign(from, from + blocks[b].balls);
        next += static_cast<std::size_t>(blocks[b].balls);
    }
    return dealt;
}

}  // namespace tavimo
