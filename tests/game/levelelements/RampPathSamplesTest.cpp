/*
 * Holds the ramp's prepared path samples to the answers of a slow, plain scan. Build takes a path
 * and a step in path time; after that, NearestIndex picks a sample for a query, TimeAt gives its
 * time, and PointAt and NextPointAt give the ends of the piece a ball is pushed along. The
 * parameterised tests compare the two over several path shapes, and the last two tests pin down
 * the ends of the range and a step of zero.
 */
#include "Scripts/Game/LevelElements/RampPathSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "tests/support/CaseName.h"

namespace tavimo {
namespace {

// The plain scan a ramp is defined by: every sampled time in turn, the strictly nearer wins.
float ScannedNearestTime(const engine::VertexPath& path, float step, const glm::vec3& query) {
    float best = std::numeric_limits<float>::max();
    float result = 0.0f;
    // Times come from repeated addition, so they carry its rounding, and that rounding decides
    // whether a last sample near 1 is included. The step must be positive, or this loop would
    // never end.
    for (float t = 0.0f; t <= 1.0f; t += step) {
        const float d = glm::distance(query, path.GetPointAtTime(t));
        // Comparing strictly keeps the earliest of equal samples. A distance that is NaN or
        // infinite is never below the starting maximum, so such queries give time 0.
        if (d < best) {
            result = t;
            best = d;
        }
    }
    return result;
}

engine::AuthoredPath Curved() {
    engine::AuthoredPath path;
    path.curve = engine::PathCurve::Bezier;
    path.anchors = {{{-3, 0, 0}, {0, 0, 0}, {1, 2, 0}}, {{0, 1, 0}, {-1, 0, 0}, {1, 0, 0}}, {{3, -2, 0}, {0, 2, 0}, {0, 0, 0}}};
    return path;
}

struct PathCase {
    std::string name;
    engine::AuthoredPath path;
    float spacing;
};

class RampPathSamplesTest : public testing::TestWithParam<PathCase> {};

// Queries on a fine grid over and around the path, where many lie exactly halfway between two
// samples: the search must name the very sample the scan does, ties to the earliest included.
TEST_P(RampPathSamplesTest, TheSearchNamesTheSampleThePlainScanFinds) {
    const engine::VertexPath path(GetParam().path, glm::mat4(1.0f), GetParam().spacing);
    const float step = 1.0f / static_cast<float>(path.NumPoints());
    RampPathSamples samples;
    samples.Build(path, step);
    // Mismatches are counted rather than reported one by one, since the grid has over 100,000
    // queries and one fault could fail thousands.
    int mismatches = 0;
    for (float y = -3.0f; y <= 3.0f; y += 0.025f)
        for (float x = -6.0f; x <= 6.0f; x += 0.025f) {
            const glm::vec3 query(x, y, 0.0f);
            const int found = samples.NearestIndex(query);
            // The times are compared exactly on purpose: the search has to reproduce the scan's
            // rounded sums, not just come close to them.
            if (samples.TimeAt(found) != ScannedNearestTime(path, step, query)) ++mismatches;
        }
    EXPECT_EQ(mismatches, 0);
}

TEST_P(RampPathSamplesTest, QueriesOffTheGridOrNotFiniteGiveTheScansAnswer) {
    const engine::VertexPath path(GetParam().path, glm::mat4(1.0f), GetParam().spacing);
    const float step = 1.0f / static_cast<float>(path.NumPoints());
    RampPathSamples samples;
    samples.Build(path, step);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The first two queries are ordinary points, one far to the side and one out of the path's
    // plane. The other four are not finite, and the scan answers time 0 for them.
    for (const glm::vec3& query : {glm::vec3(40, 3, 0), glm::vec3(-2, 0.5f, 7), glm::vec3(nan, 0, 0), glm::vec3(0, 0, nan),
                                   glm::vec3(inf, 0, 0), glm::vec3(-inf, -inf, 0)})
        EXPECT_EQ(samples.TimeAt(samples.NearestIndex(query)), ScannedNearestTime(path, step, query))
            << query.x << ", " << query.y << ", " << query.z;
}

// The shapes strain the search in different ways: sharp corners bring separate stretches close
// together, and the closed square's centre is equally far from all four sides, so distant samples
// can compete.
INSTANTIATE_TEST_SUITE_P(
    Paths, RampPathSamplesTest,
    testing::Values(PathCase{"TheBenchRamp", engine::AuthoredPath::Polyline({{-4.75f, 2, 0}, {4.75f, -1.5f, 0}}), 0.1f},
                    PathCase{"AZigzagWithSharpCorners",
                             engine::AuthoredPath::Polyline({{-4, 0, 0}, {-2, 1.5f, 0}, {-1.6f, -1, 0}, {1, 0.2f, 0}, {1.2f, -0.1f, 0}, {4, 1, 0}}),
                             0.1f},
                    PathCase{"AClosedSquare", engine::AuthoredPath::Polyline({{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}}, true), 0.25f},
                    PathCase{"ACurve", Curved(), 0.1f},
                    PathCase{"OneCoarseStep", engine::AuthoredPath::Polyline({{0, 0, 0}, {4, 0, 0}}), 1.0f}),
    test::CaseNames([](const PathCase& c) { return c.name; }));

TEST(RampPathSamples, ANextPointIsThePointOneStepOnClampedToTheEnd) {
    const engine::VertexPath path(engine::AuthoredPath::Polyline({{0, 0, 0}, {4, 0, 0}}), glm::mat4(1.0f), 1.0f);
    RampPathSamples samples;
    samples.Build(path, 0.2f);
    ASSERT_EQ(samples.Count(), 6);  // times 0, 0.2 … and the sum near 1, which reads as the start again
    for (int i = 0; i < samples.Count(); ++i) {
        EXPECT_EQ(samples.PointAt(i), path.GetPointAtTime(samples.TimeAt(i)));
        // For the last sample, near time 1, a further step would run past the end, so the time is
        // cut to 1, which reads as the start on this path.
        EXPECT_EQ(samples.NextPointAt(i), path.GetPointAtTime(std::min(samples.TimeAt(i) + 0.2f, 1.0f)));
    }
}

TEST(RampPathSamples, AStepThatIsNotPositiveSamplesTheStartOnly) {
    const engine::VertexPath path(engine::AuthoredPath::Polyline({{0, 0, 0}, {4, 0, 0}}), glm::mat4(1.0f), 1.0f);
    RampPathSamples samples;
    // Adding a step of zero would never advance the time, so Build has to stop after the first
    // sample. That sample is then the answer even for a query at x = 3.
    samples.Build(path, 0.0f);
    EXPECT_EQ(samples.Count(), 1);
    EXPECT_EQ(samples.NearestIndex({3, 0, 0}), 0);
    // Building again on the same object must replace the old samples, so the count stays 1. A path
    // without points yields the origin.
    samples.Build(engine::VertexPath(), 0.0f);
    EXPECT_EQ(samples.Count(), 1);
    EXPECT_EQ(samples.PointAt(0), glm::vec3(0.0f));
}

}  // namespace
}  // namespace tavimo
