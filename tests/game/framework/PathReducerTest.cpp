/*
 * Checks the thinning of a 2D path by Douglas-Peucker reduction: the point farthest from a chord
 * is kept if it lies beyond the tolerance, and the two halves are then treated the same way.
 * SimplifyPath turns a resolution into that tolerance, while DouglasPeuckerReduction takes the
 * tolerance itself. The cases fix the order of results, ties, repeated points and closed paths.
 */
#include "Scripts/Framework/PathReducer.h"

#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include <vector>

namespace tavimo {
namespace {

using Points = std::vector<glm::vec2>;

TEST(PathReducerTest, ShortListsComeBackAsTheyAre) {
    const Points two{{0, 0}, {1, 1}};
    EXPECT_EQ(PathReducer::SimplifyPath(two, 0.5f), two);
    EXPECT_EQ(PathReducer::DouglasPeuckerReduction(two, 0.5f), two);
    EXPECT_TRUE(PathReducer::SimplifyPath({}, 0.5f).empty());
}

TEST(PathReducerTest, CollinearAndNearlyStraightRunsReduceToTheirEnds) {
    EXPECT_EQ(PathReducer::SimplifyPath({{0, 0}, {1, 0}, {2, 0}}, 0.5f), (Points{{0, 0}, {2, 0}}));
    // The largest offset, 0.05, is just under the tolerance of 0.0505 that resolution 0.5 gives.
    const Points wobbly{{0, 0}, {1, 0.05f}, {2, -0.05f}, {3, 0.04f}, {4, 0}};
    EXPECT_EQ(PathReducer::SimplifyPath(wobbly, 0.5f), (Points{{0, 0}, {4, 0}}));
}

struct ToleranceCase {
    float resolution;
    float offset;  // of the middle point from the chord
    bool kept;
};

class SimplifyToleranceTest : public ::testing::TestWithParam<ToleranceCase> {};

TEST_P(SimplifyToleranceTest, ResolutionMapsOntoTheTolerance) {
    const ToleranceCase& c = GetParam();
    const Points result = PathReducer::SimplifyPath({{0, 0}, {1, c.offset}, {2, 0}}, c.resolution);
    EXPECT_EQ(result.size(), c.kept ? 3u : 2u);
}

// The tolerance falls linearly from 0.1 at resolution 0 to 0.001 at 1, so 0.5 gives 0.0505;
// resolutions outside that range are clamped. Each pair of offsets lies just below and just above
// the limit.
INSTANTIATE_TEST_SUITE_P(Cases, SimplifyToleranceTest,
                         ::testing::Values(ToleranceCase{0.5f, 0.0500f, false}, ToleranceCase{0.5f, 0.0510f, true},   // 0.0505
                                           ToleranceCase{1.0f, 0.0009f, false}, ToleranceCase{1.0f, 0.0011f, true},   // 0.001
                                           ToleranceCase{3.0f, 0.0009f, false}, ToleranceCase{3.0f, 0.0011f, true},   // 0.001
                                           ToleranceCase{0.0f, 0.0990f, false}, ToleranceCase{0.0f, 0.1010f, true},   // 0.1
                                           ToleranceCase{-2.0f, 0.0990f, false}, ToleranceCase{-2.0f, 0.1010f, true}),
    test::CaseNames([](const ToleranceCase& c) { return test::Words("resolution", c.resolution, "offset", c.offset); }));  // 0.1

TEST(PathReducerTest, KeepsWhatStandsOutOfEachChordInOrder) {
    // (3, 1) is farthest from the full chord and splits it. (2, 0) is then 0.63 from the chord to
    // (3, 1) and is kept, but (1, 0.01) is only 0.01 from the next chord and is dropped.
    const Points points{{0, 0}, {1, 0.01f}, {2, 0}, {3, 1}, {4, 0}};
    EXPECT_EQ(PathReducer::DouglasPeuckerReduction(points, 0.1f), (Points{{0, 0}, {2, 0}, {3, 1}, {4, 0}}));
}

TEST(PathReducerTest, OfTwoEquallyFarPointsTheFirstIsTaken) {
    // Taking (1, 1) first leaves (2, 1) within 0.5 of the chord from (1, 1) to the end.
    const Points points{{0, 0}, {1, 1}, {2, 1}, {3, 0}};
    // Both middle points are 1 from the chord. After the split at (1, 1), the other is 1/√5 =
    // 0.447 away; splitting at (2, 1) would have kept that point instead.
    EXPECT_EQ(PathReducer::DouglasPeuckerReduction(points, 0.5f), (Points{{0, 0}, {1, 1}, {3, 0}}));
}

TEST(PathReducerTest, AListEndingOnItsFirstPointIsReducedUpToTheLastOtherPoint) {
    // The run is 0 … 3, and 3 closes that run without being kept; the repeat still ends it.
    const Points square{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    EXPECT_EQ(PathReducer::DouglasPeuckerReduction(square, 0.01f), (Points{{0, 0}, {1, 0}, {1, 1}, {0, 0}}));
    const Points twice{{0, 0}, {1, 0}, {1, 1}, {0, 0}, {0, 0}};
    // Both closing repeats are skipped, so the run ends at (1, 1), which is dropped, and one (0,
    // 0) is put at the end.
    EXPECT_EQ(PathReducer::DouglasPeuckerReduction(twice, 0.01f), (Points{{0, 0}, {1, 0}, {0, 0}}));
}

TEST(PathReducerTest, CoincidentPointsReduceToTheFirstAndLast) {
    EXPECT_EQ(PathReducer::DouglasPeuckerReduction({{2, 2}, {2, 2}, {2, 2}, {2, 2}}, 0.01f), (Points{{2, 2}, {2, 2}}));
}

TEST(PathReducerTest, DistanceIsToTheWholeLineOrToTheOnlyPointOfAChordOfNoLength) {
    // The foot of the perpendicular, (5, 0), lies past the second point; measured to the segment,
    // the distance would be about 4.47.
    EXPECT_FLOAT_EQ(PathReducer::PerpendicularDistance({0, 0}, {1, 0}, {5, 2}), 2.0f);
    EXPECT_FLOAT_EQ(PathReducer::PerpendicularDistance({0, 0}, {2, 2}, {0, 2}), 1.41421356f);
    // Two equal ends define no line, so this is the plain distance: 3 across and 4 up give 5.
    EXPECT_FLOAT_EQ(PathReducer::PerpendicularDistance({1, 1}, {1, 1}, {4, 5}), 5.0f);
}

}  // namespace
}  // namespace tavimo
