/*
 * Tests the score that tells how alike two boards are, from 0 for nothing shared to 1 for a full
 * match. Boards are lists of cup positions drawn as wall segments into a raster, and Between
 * compares two such rasters.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/vec2.hpp>

#include "tools/levels/layout/LayoutSimilarity.h"

namespace tavimo {
namespace {

// A cup of two slanted walls, its floor at `floor`, centred on `x`.
void DrawCup(LayoutRaster& raster, float x, float floor) {
    // For x = 0 and floor = 0 the left wall runs from (-1.3, 1.5) to (-0.85, 0), leaving a gap 1.7
    // wide at the bottom, where no line is drawn.
    raster.DrawSegment({x - 1.3f, floor + 1.5f}, {x - 0.85f, floor});
    raster.DrawSegment({x + 0.85f, floor}, {x + 1.3f, floor + 1.5f});
}

LayoutRaster Cups(const std::vector<glm::vec2>& centres) {
    LayoutRaster raster;
    for (const glm::vec2 c : centres) DrawCup(raster, c.x, c.y);
    return raster;
}

TEST(LayoutSimilarityTest, ABoardMatchesItsMirrorImagesAndASmallShiftWhole) {
    const LayoutRaster board = Cups({{-2.5f, 3.0f}, {2.0f, -1.0f}, {-1.0f, -5.0f}});
    EXPECT_FLOAT_EQ(LayoutSimilarity::Between(board, board), 1.0f);
    // The two low bits pick the flips: 1 is the first alone, 2 the second alone, 3 both.
    for (int mirror = 1; mirror < 4; ++mirror) {
        EXPECT_FLOAT_EQ(LayoutSimilarity::Between(board, board.Mirrored(mirror & 1, mirror & 2)), 1.0f) << mirror;
    }
    EXPECT_FLOAT_EQ(LayoutSimilarity::Between(board, board.Shifted(-6, 4)), 1.0f);
}

TEST(LayoutSimilarityTest, TheSameCupsLaidOutOtherwiseShareLittle) {
    const LayoutRaster board = Cups({{-2.5f, 6.0f}, {2.5f, 0.0f}, {-2.5f, -6.0f}});
    const LayoutRaster row = Cups({{-3.5f, 0.0f}, {0.0f, 0.0f}, {3.5f, 0.0f}});
    EXPECT_LT(LayoutSimilarity::Between(board, row), 0.5f);
    // Symmetric, so that the pair table has one value a pair.
    EXPECT_FLOAT_EQ(LayoutSimilarity::Between(board, row), LayoutSimilarity::Between(row, board));
}

// Two of the three cups stay, so about 2/3 is shared, which lies between the bounds. Measured
// against the union it would be 2 of 4, or 0.5, and fail.
TEST(LayoutSimilarityTest, OneCupMovedFarKeepsTheRestInCommon) {
    const LayoutRaster board = Cups({{-2.5f, 6.0f}, {2.5f, 0.0f}, {-2.5f, -6.0f}});
    const LayoutRaster moved = Cups({{-2.5f, 6.0f}, {2.5f, 0.0f}, {2.5f, -6.0f}});
    const float similarity = LayoutSimilarity::Between(board, moved);
    EXPECT_GT(similarity, 0.6f);
    EXPECT_LT(similarity, 0.75f);
}

// Two empty rasters are equal and still score 0, so equality alone does not make a match.
TEST(LayoutSimilarityTest, AnEmptyBoardIsLikeNothing) {
    EXPECT_FLOAT_EQ(LayoutSimilarity::Between(LayoutRaster{}, LayoutRaster{}), 0.0f);
    EXPECT_FLOAT_EQ(LayoutSimilarity::Between(LayoutRaster{}, Cups({{0.0f, 0.0f}})), 0.0f);
}

}  // namespace
}  // namespace tavimo
