#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelFileProblem.h"
#include "Scripts/Game/LevelFiles/LevelJsonReader.h"
#include "tools/levels/generate/BuildingBlock.h"

namespace tavimo {

// Turns placed, coloured blocks into a level file as a designer would have written it:
// elements named after their block ("Cup2LeftWall", "Cup2Ball1", "Cup2Group", "Cup2Pin"),
// numbers rounded to what a hand would type, then baked as `tavimo-levels bake` bakes.
class CandidateBuilder {
public:
    struct Colours {
        std::vector<std::vector<std::int32_t>> perBlock;  // each filled spot's ball type
        std::vector<std::int32_t> ballTypes;              // the level's, for the droppers' deal
        std::int32_t seed = 1;                            // the first pass's deal
    };

    // The document without its "baked" section.
    static LevelJson Authored(const std::string& name, const std::vector<BuildingBlock>& blocks,
                              const Colours& colours);
    // The whole file's text, in the layout `bake` writes; empty, with why, when the authored
    // part does not read as a level.
    static std::string Baked(const LevelJson& authored, std::vector<LevelFileProblem>& problems);
    // "Cup", "Funnel", …: what the elements of a block are named after.
    static std::string ElementName(BlockIdea idea);
};

}  // namespace tavimo
