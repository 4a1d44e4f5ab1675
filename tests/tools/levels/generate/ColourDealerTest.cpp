/*
 * Tests the two steps that colour a set of blocks. MakeTriples first changes the ball counts in
 * place until their sum divides by three; Deal then gives each block one colour per ball, with
 * each colour used a multiple of three times. The first step is tested on bare blocks with chosen
 * counts, the second on drawn cups over fifty seeds.
 */
#include <gtest/gtest.h>

#include <map>

#include "tools/levels/generate/BlockShapes.h"
#include "tools/levels/generate/ColourDealer.h"

namespace tavimo {
namespace {

// The number of spots is the room a block has for balls; the spots themselves keep their default
// places, since only counts are compared.
BuildingBlock Holding(int balls, int spots) {
    BuildingBlock block;
    block.ballSpots.resize(static_cast<std::size_t>(spots));
    block.balls = balls;
    block.pin = BlockPin{};
    return block;
}

struct TriplesCase {
    std::vector<std::pair<int, int>> ballsAndSpots;
    std::vector<int> after;
};

class ColourDealerTriples : public ::testing::TestWithParam<TriplesCase> {};

// Balls are added where there is room, else taken where a block keeps at least three.
TEST_P(ColourDealerTriples, MakesTheBallsWholeTriples) {
    std::vector<BuildingBlock> blocks;
    for (const auto& [balls, spots] : GetParam().ballsAndSpots) blocks.push_back(Holding(balls, spots));
    ASSERT_TRUE(ColourDealer::MakeTriples(blocks));
    std::vector<int> after;
    for (const BuildingBlock& block : blocks) after.push_back(block.balls);
    EXPECT_EQ(after, GetParam().after);
}

// In the first case 3 + 4 = 7 balls, and the second block has room for two more, giving 9. The set
// 4, 6, 6 makes 16: with six spots the 4 grows to 6 for 18, but with four spots everything is
// full, so one ball goes from the last block for 15. With 3 and 4 both full, the 4 gives one up,
// as the 3 is already at the least.
INSTANTIATE_TEST_SUITE_P(Sets, ColourDealerTriples,
                         ::testing::Values(TriplesCase{{{3, 6}, {4, 6}}, {3, 6}}, TriplesCase{{{3, 6}, {3, 6}}, {3, 3}},
                                           TriplesCase{{{4, 6}, {6, 6}, {6, 6}}, {6, 6, 6}},
                                           TriplesCase{{{4, 4}, {6, 6}, {6, 6}}, {4, 6, 5}},
                                           TriplesCase{{{3, 3}, {4, 4}}, {3, 3}},
                                           // A dropper's cup holds no placed balls and gets none.
                                           TriplesCase{{{4, 6}, {0, 0}}, {6, 0}}));

TEST(ColourDealer, EveryColourComesInTriplesOverThreeToFiveColours) {
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        GeneratorDraw draw(seed);
        std::vector<BuildingBlock> blocks;
        for (int i = 0; i < 4; ++i) blocks.push_back(BlockShapes::Make(BlockIdea::Cup, draw));
        ASSERT_TRUE(ColourDealer::MakeTriples(blocks));
        std::vector<std::int32_t> used;
        const auto dealt = ColourDealer(draw).Deal(blocks, used);
        std::map<std::int32_t, int> perColour;
        ASSERT_EQ(dealt.size(), blocks.size());
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            ASSERT_EQ(static_cast<int>(dealt[b].size()), blocks[b].balls);
            for (const std::int32_t colour : dealt[b]) ++perColour[colour];
        }
        // Three colours in triples need at least nine balls, which the four cups together must
        // supply.
        EXPECT_GE(perColour.size(), 3u);
        EXPECT_LE(perColour.size(), 5u);
        EXPECT_EQ(perColour.size(), used.size());
        for (const auto& [colour, count] : perColour)
            EXPECT_EQ(count % 3, 0) << "seed " << seed << ", colour " << colour;
    }
}

}  // namespace
}  // namespace tavimo
