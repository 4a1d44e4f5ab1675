#pragma once
#include <cstdint>
#include <vector>

#include "tools/levels/generate/BuildingBlock.h"
#include "tools/levels/generate/GeneratorDraw.h"

namespace tavimo {

// Colours the placed balls so that every colour comes in whole triples, mixed over the
// blocks: the tray clears three of a kind, so a colour left at one or two could never go.
// The triples are laid along one order of the blocks and then stirred a little, so that
// opening the blocks in about that order keeps the tray clear and most other orders fill it.
// The droppers' batches are dealt by the game itself from the level's ball types.
class ColourDealer {
public:
    static constexpr int kFewestColours = 3;
    static constexpr int kMostColours = 5;
    // How far a ball may move from its triple's place in the deck.
    static constexpr int kMixing = 3;

    explicit ColourDealer(GeneratorDraw& draw) : draw_(draw) {}

    // Adds or takes single balls (each block keeping 3 to what it holds) until the placed
    // balls make whole triples; false when no such change is left.
    static bool MakeTriples(std::vector<BuildingBlock>& blocks);
    // The colour of each filled spot, block by block, and the colours used in `used`.
    std::vector<std::vector<std::int32_t>> Deal(const std::vector<BuildingBlock>& blocks,
                                                std::vector<std::int32_t>& used);

private:
    GeneratorDraw& draw_;
};

}  // namespace tavimo
