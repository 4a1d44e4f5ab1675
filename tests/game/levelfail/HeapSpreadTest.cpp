#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "Scripts/Game/LevelFail/HeapSpread.h"

namespace tavimo {
namespace {

constexpr float kSpacing = 0.62f;
constexpr float kHalfWidth = 5.2f;
constexpr float kFloor = -8.85f;

struct HeapCase {
    const char* name;
    std::vector<glm::vec2> places;
    int rows;
};

// `count` balls piled round `at`, each a little off the last.
std::vector<glm::vec2> Pile(glm::vec2 at, int count) {
    std::vector<glm::vec2> places;
    for (int i = 0; i < count; ++i)
        places.push_back(at + glm::vec2(0.07f * static_cast<float>((i * 5) % 9) - 0.3f, -0.05f * static_cast<float>(i % 4)));
    return places;
}

class HeapSpreadTest : public ::testing::TestWithParam<HeapCase> {};

// Every ball gets a spot of its own, none nearer another than the spacing, all within the
// board's width and above the tray; in each row they keep their order from left to right.
TEST_P(HeapSpreadTest, SpotsAreApartInsideTheBoardAndInOrder) {
    const std::vector<glm::vec2>& places = GetParam().places;
    const std::vector<glm::vec2> spots = HeapSpread::Spots(places, kSpacing, kHalfWidth, kFloor);
    ASSERT_EQ(spots.size(), places.size());
    std::vector<float> rows;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        EXPECT_LE(std::abs(spots[i].x), kHalfWidth + 1e-4f) << "spot " << i;
        EXPECT_GE(spots[i].y, kFloor - 1e-4f) << "spot " << i;
        if (std::find(rows.begin(), rows.end(), spots[i].y) == rows.end()) rows.push_back(spots[i].y);
        for (std::size_t j = i + 1; j < spots.size(); ++j) {
            EXPECT_GE(glm::length(spots[i] - spots[j]), kSpacing - 1e-4f) << "spots " << i << " and " << j;
            if (spots[i].y == spots[j].y && places[i].x < places[j].x) {
                EXPECT_LT(spots[i].x, spots[j].x) << i << " and " << j;
            }
        }
    }
    EXPECT_EQ(static_cast<int>(rows.size()), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Heaps, HeapSpreadTest,
                         ::testing::Values(HeapCase{"NineInAPile", Pile({0.3f, -8.2f}, 9), 1},
                                           HeapCase{"FrozenBeyondTheRightEdge", Pile({11.6f, -8.2f}, 6), 1},
                                           HeapCase{"BelowTheTraysTop", Pile({-2.0f, -9.6f}, 4), 1},
                                           HeapCase{"MoreThanARow", Pile({0.0f, -8.3f}, 30), 2}, HeapCase{"One", {{1.0f, -8.0f}}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The row stands where the heap's lowest ball stood, centred under the heap.
TEST(HeapSpreadTest, TheRowStandsUnderTheHeap) {
    const std::vector<glm::vec2> places = {{1.0f, -8.1f}, {1.2f, -8.3f}, {1.4f, -8.2f}};
    const std::vector<glm::vec2> spots = HeapSpread::Spots(places, kSpacing, kHalfWidth, kFloor);
    for (const glm::vec2& spot : spots) EXPECT_FLOAT_EQ(spot.y, -8.3f);
    EXPECT_NEAR(spots[0].x, 1.2f - kSpacing, 1e-5f);
    EXPECT_NEAR(spots[1].x, 1.2f, 1e-5f);
    EXPECT_NEAR(spots[2].x, 1.2f + kSpacing, 1e-5f);
}

}  // namespace
}  // namespace tavimo
