// Layouts drawn from many seeds, every one the placer accepts built into a level file and
// checked as the generator checks its candidates before playing them.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "tools/levels/generate/BlockPlacer.h"
#include "tools/levels/generate/BlockShapes.h"
#include "tools/levels/generate/CandidateBuilder.h"
#include "tools/levels/generate/CandidateCheck.h"
#include "tools/levels/generate/ColourDealer.h"

namespace tavimo {
namespace {

constexpr int kSeeds = 80;

// One passing block is added after the holding ones, and each block then has an even chance of
// being mirrored. All choices take from the same draw, so reordering these calls changes what a
// seed yields.
std::vector<BuildingBlock> DrawSet(GeneratorDraw& draw) {
    std::vector<BlockIdea> holding, passing;
    for (const BlockIdea idea : BlockIdeas::All()) (BlockIdeas::Holds(idea) ? holding : passing).push_back(idea);
    std::vector<BuildingBlock> blocks;
    for (int pins = draw.Whole(3, 5); pins > 0; --pins) blocks.push_back(BlockShapes::Make(draw.Pick(holding), draw));
    blocks.push_back(BlockShapes::Make(draw.Pick(passing), draw));
    for (BuildingBlock& block : blocks)
        if (draw.Chance(0.5)) block = block.Mirrored();
    return blocks;
}

// Bodies must lie within the placer's four edges and keep kGap between them, while a pin's pull
// lane only has to miss the other bodies. Both orders of a pair are visited because the lane test
// is one-sided: the lane of block 0 may cross block 1 though the lane of block 1 misses block 0.
void ExpectApart(const std::vector<BuildingBlock>& blocks, int seed) {
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const BoardBox body = blocks[i].Body();
        EXPECT_GE(body.left, BlockPlacer::kLeft) << seed;
        EXPECT_LE(body.right, BlockPlacer::kRight) << seed;
        EXPECT_GE(body.bottom, BlockPlacer::kBottom) << seed;
        EXPECT_LE(body.top, BlockPlacer::kTop) << seed;
        for (std::size_t j = 0; j < blocks.size(); ++j) {
            if (i == j) continue;
            EXPECT_FALSE(body.Overlaps(blocks[j].Body(), BlockPlacer::kGap))
                << "seed " << seed << ": blocks " << i << ", " << j;
            if (const auto lane = blocks[i].PullLane()) {
                EXPECT_FALSE(lane->Overlaps(blocks[j].Body(), 0.0))
                    << "seed " << seed << ": the pin of block " << i << " sweeps through block " << j;
            }
        }
    }
    // A layout bunched into a narrow strip would pass the tests above, so its span must also reach
    // a set share of the view's width.
    EXPECT_GE(BlockPlacer::Span(blocks), BlockPlacer::kWidthShare * BlockPlacer::kViewWidth) << seed;
}

TEST(BlockLayout, EveryPlacedLayoutIsALevelThatPassesEveryCheck) {
    int placed = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        // One draw feeds the set, the placer and the dealer, so the seed named in a failure is
        // enough to repeat that layout.
        GeneratorDraw draw(static_cast<std::uint32_t>(seed));
        std::vector<BuildingBlock> blocks = DrawSet(draw);
        std::string why;
        // A refused set is no failure here: it goes uncounted, and the number placed is tested
        // after the loop.
        if (!BlockPlacer(draw).Place(blocks, why)) continue;
        ++placed;
        ExpectApart(blocks, seed);
        // Must come before the deal, as it may change how many balls a block holds.
        ASSERT_TRUE(ColourDealer::MakeTriples(blocks));
        CandidateBuilder::Colours colours;
        colours.perBlock = ColourDealer(draw).Deal(blocks, colours.ballTypes);
        colours.ballTypes = {0, 1, 2, 3, 4};
        std::vector<LevelFileProblem> problems;
        const std::string text =
            CandidateBuilder::Baked(CandidateBuilder::Authored("layout", blocks, colours), problems);
        ASSERT_FALSE(text.empty()) << seed;
        std::optional<LevelData> level;
        problems = CandidateCheck::Problems(text, &level);
        for (const LevelFileProblem& problem : problems)
            ADD_FAILURE() << "seed " << seed << ": " << problem.Format("layout");
        if (!level) continue;
        // Counted from the parsed level, not from the deal, so a ball lost or recoloured on the
        // way through the file shows: 6 of a colour pass, 5 leave 2 over.
        std::map<std::int32_t, int> perColour;
        for (const PlacedBallData& ball : level->balls) ++perColour[ball.type];
        for (const auto& [colour, count] : perColour)
            EXPECT_EQ(count % 3, 0) << "seed " << seed << ", colour " << colour;
    }
    // Most sets find a layout: the test looks at many, not at a lucky few.
    EXPECT_GE(placed, kSeeds / 2);
}

// A set that cannot fit says so instead of overlapping.
TEST(BlockLayout, ASetTooLargeForTheBoardIsRefusedWithTheBlockThatFoundNoRoom) {
    GeneratorDraw draw(7);
    std::vector<BuildingBlock> blocks;
    for (int i = 0; i < 12; ++i) blocks.push_back(BlockShapes::Make(BlockIdea::Snail, draw));
    std::string why;
    EXPECT_FALSE(BlockPlacer(draw).Place(blocks, why));
    EXPECT_NE(why.find("no room for the snails block"), std::string::npos) << why;
    // A refusal must not drop blocks from the caller's list.
    EXPECT_EQ(blocks.size(), 12u);
}

TEST(BlockLayout, AMirroredBlockPointsItsPinTheOtherWayAndHangsFromTheOtherSide) {
    GeneratorDraw draw(3);
    const BuildingBlock ledge = BlockShapes::Make(BlockIdea::Ledge, draw);
    const BuildingBlock cup = BlockShapes::Make(BlockIdea::Cup, draw);
    EXPECT_EQ(ledge.anchor, BuildingBlock::Anchor::RightSide);
    EXPECT_EQ(ledge.Mirrored().anchor, BuildingBlock::Anchor::LeftSide);
    // The angles expected here fit a flip to 180 minus the angle: an upright pin at 90 stays at
    // 90, and the cup's 180 becomes 0.
    EXPECT_DOUBLE_EQ(ledge.Mirrored().pin->angle, 90.0);
    EXPECT_DOUBLE_EQ(cup.pin->angle, 180.0);
    EXPECT_DOUBLE_EQ(cup.Mirrored().pin->angle, 0.0);
    EXPECT_DOUBLE_EQ(cup.Mirrored().pin->RingCentre().x, -cup.pin->RingCentre().x);
}

}  // namespace
}  // namespace tavimo
