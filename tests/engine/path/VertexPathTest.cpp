/*
 * Checks that a VertexPath turns authored polylines and Bézier curves into points spaced by
 * length, with times, tangents and normals to match. The tests build an AuthoredPath, mostly hand
 * it over with a transform and a chosen spacing, then read the points back by index or by time.
 * The spacing is an upper limit: a segment is cut into equal pieces no longer than it, so the
 * expected counts follow from length over spacing, rounded up. A spacing of 10 leaves just the
 * anchors.
 */
#include "engine/path/VertexPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "tests/support/CaseName.h"
#include "tests/support/ExpectVec.h"

namespace engine {
namespace {

using tavimo::test::VecNear;

// Equals 4/3 · (√2 − 1) for radius 1. The cubic still strays from the true circle by up to about
// 0.03 %, so the circle checks need a tolerance.
constexpr float kArc = 0.5522847f;  // handle length that makes a cubic hug a quarter circle

AuthoredPath Line(glm::vec3 from, glm::vec3 to) { return AuthoredPath::Polyline({from, to}); }

// Anchors hold a position, the handle coming in and the handle going out, both handles as offsets
// from the position. They run anticlockwise from (1, 0, 0). With `closed` false the last quarter
// is missing, and the curve stops at (0, -1, 0).
AuthoredPath Circle(bool closed = true) {
    AuthoredPath path;
    path.curve = PathCurve::Bezier;
    path.closed = closed;
    path.anchors = {{{1, 0, 0}, {0, -kArc, 0}, {0, kArc, 0}},
                    {{0, 1, 0}, {kArc, 0, 0}, {-kArc, 0, 0}},
                    {{-1, 0, 0}, {0, kArc, 0}, {0, -kArc, 0}},
                    {{0, -1, 0}, {-kArc, 0, 0}, {kArc, 0, 0}}};
    return path;
}

TEST(VertexPathTest, PolylineCornersAreKeptAndEachSegmentIsSplitEvenly) {
    // The first segment needs 1 / 0.3, rounded up to 4 pieces, and the second 0.5 / 0.3, rounded
    // up to 2. With the starting point that makes 1 + 4 + 2 = 7.
    const VertexPath path(AuthoredPath::Polyline({{0, 0, 0}, {1, 0, 0}, {1, 0.5f, 0}}), glm::mat4(1.0f), 0.3f);
    const std::vector<glm::vec3> expected{{0, 0, 0}, {0.25f, 0, 0}, {0.5f, 0, 0}, {0.75f, 0, 0}, {1, 0, 0}, {1, 0.25f, 0}, {1, 0.5f, 0}};
    ASSERT_EQ(path.NumPoints(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(VecNear(path.GetPoint(i), expected[static_cast<size_t>(i)])) << i;
    EXPECT_EQ(path.GetPoint(4), glm::vec3(1, 0, 0));  // the corner itself, not a point near it
    EXPECT_FLOAT_EQ(path.GetLength(), 1.5f);
    EXPECT_EQ(path.GetTime(0), 0.0f);
    EXPECT_FLOAT_EQ(path.GetTime(4), 1.0f / 1.5f);
    EXPECT_EQ(path.GetTime(6), 1.0f);
    EXPECT_FALSE(path.IsClosedLoop());
    EXPECT_EQ(path.GetSpace(), PathSpace::XY);
}

TEST(VertexPathTest, InPlaneNormalsPointLeftOfTravelAndTangentCrossNormalIsUp) {
    const VertexPath path(AuthoredPath::Polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), glm::mat4(1.0f), 10.0f);
    ASSERT_EQ(path.NumPoints(), 3);
    EXPECT_TRUE(VecNear(path.GetTangent(0), {1, 0, 0}));
    EXPECT_TRUE(VecNear(path.GetTangent(1), glm::normalize(glm::vec3(1, 1, 0))));  // the corner's bisector
    EXPECT_TRUE(VecNear(path.GetTangent(2), {0, 1, 0}));
    EXPECT_EQ(path.GetUp(), glm::vec3(0, 0, 1));
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 t = path.GetTangent(i);
        EXPECT_TRUE(VecNear(path.GetNormal(i), {-t.y, t.x, 0})) << i;
        // With n = (-t.y, t.x, 0) the cross product is (0, 0, t.x² + t.y²), which is +z for a unit
        // tangent. A normal on the right would give -z.
        EXPECT_TRUE(VecNear(glm::cross(t, path.GetNormal(i)), path.GetUp())) << i;
    }
}

TEST(VertexPathTest, AClosedPathJoinsItsLastPointToItsFirstWithoutRepeatingIt) {
    const VertexPath path(AuthoredPath::Polyline({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, true), glm::mat4(1.0f), 1.0f);
    // Four sides of two pieces. An open path would need a ninth point to end on, but here the
    // piece from point 7 back to point 0 closes the loop and counts towards the length of 8.
    ASSERT_EQ(path.NumPoints(), 8);
    EXPECT_TRUE(path.IsClosedLoop());
    EXPECT_TRUE(VecNear(path.GetPoint(7), {0, 1, 0}));
    EXPECT_FLOAT_EQ(path.GetLength(), 8.0f);
    EXPECT_FLOAT_EQ(path.GetTime(7), 7.0f / 8.0f);
    // Time 15/16 is 7.5 units along, half way through the closing piece from (0, 1) to (0, 0).
    EXPECT_TRUE(VecNear(path.GetPointAtTime(15.0f / 16.0f), {0, 0.5f, 0}));
    // The first corner is entered from the last side, so its tangent is that corner's bisector.
    EXPECT_TRUE(VecNear(path.GetTangent(0), glm::normalize(glm::vec3(1, -1, 0))));
}

struct TimeCase {
    float t;
    EndOfPathInstruction end;
    float expectedX;
};

class PointAtTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(PointAtTimeTest, ReadsTheOpenPathUnderEachEndRule) {
    // The path is 4 long and starts at 0, so x is four times the time left after the end rule.
    const VertexPath path(Line({0, 0, 0}, {4, 0, 0}), glm::mat4(1.0f), 1.0f);
    const TimeCase& c = GetParam();
    EXPECT_TRUE(VecNear(path.GetPointAtTime(c.t, c.end), {c.expectedX, 0, 0}));
}

constexpr auto Loop = EndOfPathInstruction::Loop;
constexpr auto Reverse = EndOfPathInstruction::Reverse;
constexpr auto Stop = EndOfPathInstruction::Stop;

const char* EndName(EndOfPathInstruction end) { return end == Loop ? "Loop" : end == Reverse ? "Reverse" : "Stop"; }
// Loop keeps the fraction, so -0.25 becomes 0.75 and reads x = 3. Reverse runs back, so 1.25 also
// becomes 0.75. Stop clamps to the ends. The -1e-9 case guards a rounding trap: taking its floor
// away gives 1.0f in float, which has to read as the start and not as the far end.
INSTANTIATE_TEST_SUITE_P(Cases, PointAtTimeTest,
                         ::testing::Values(TimeCase{0.0f, Loop, 0}, TimeCase{0.5f, Loop, 2}, TimeCase{0.99f, Loop, 3.96f},
                                           TimeCase{1.0f, Loop, 0},  // exactly 1 is the start again
                                           TimeCase{1.25f, Loop, 1}, TimeCase{-0.25f, Loop, 3}, TimeCase{-1e-9f, Loop, 0},
                                           TimeCase{std::numeric_limits<float>::quiet_NaN(), Loop, 0},
                                           TimeCase{1.25f, Reverse, 3}, TimeCase{-0.25f, Reverse, 1}, TimeCase{1.0f, Reverse, 4},
                                           TimeCase{1.0f, Stop, 4}, TimeCase{1.25f, Stop, 4}, TimeCase{-0.25f, Stop, 0}),
    tavimo::test::CaseNames([](const TimeCase& c) { return tavimo::test::Words(c.t, EndName(c.end)); }));

TEST(VertexPathTest, BezierSamplesAreSpacedByArcLengthNotByCurveParameter) {
    // A straight curve whose short handles make it slow at the ends and fast in the middle.
    AuthoredPath path;
    path.curve = PathCurve::Bezier;
    path.anchors = {{{0, 0, 0}, {}, {0.2f, 0, 0}}, {{3, 0, 0}, {-0.2f, 0, 0}, {}}};
    const VertexPath sampled(path, glm::mat4(1.0f), 0.5f);
    // The curve is 3 long, so a spacing of 0.5 gives 6 pieces. Equal steps of the parameter would
    // put point 1 at x ≈ 0.278 instead of 0.5, well outside the tolerance.
    ASSERT_EQ(sampled.NumPoints(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(VecNear(sampled.GetPoint(i), {0.5f * i, 0, 0}, 1e-3f)) << i;
}

TEST(VertexPathTest, AClosedBezierCircleIsSampledEvenlyRoundTheLoop) {
    const VertexPath path(Circle(), glm::mat4(1.0f), 0.1f);
    EXPECT_NEAR(path.GetLength(), 2.0f * 3.14159265f, 2e-3f);
    // A quarter is about 1.571 long, and 1.571 / 0.1 rounds up to 16 pieces.
    ASSERT_EQ(path.NumPoints(), 64);  // 4 quarters of 16 pieces
    EXPECT_EQ(path.GetPoint(0), glm::vec3(1, 0, 0));
    // Compared exactly, since anchors are kept as authored; point 16 is the second one.
    EXPECT_EQ(path.GetPoint(16), glm::vec3(0, 1, 0));
    for (int i = 0; i < path.NumPoints(); ++i) {
        const glm::vec3 p = path.GetPoint(i);
        // Wraps from 63 to 0 so that the closing piece is measured too.
        const int next = (i + 1) % path.NumPoints();
        EXPECT_NEAR(glm::length(p), 1.0f, 1e-3f) << i;
        EXPECT_NEAR(glm::distance(p, path.GetPoint(next)), path.GetLength() / 64.0f, 1e-3f) << i;
        EXPECT_NEAR(glm::dot(path.GetTangent(i), p), 0.0f, 2e-3f) << i;  // round the circle
        EXPECT_NEAR(glm::dot(path.GetNormal(i), p), -1.0f, 2e-3f) << i;  // anticlockwise: left is inwards
    }
}

TEST(VertexPathTest, TheHoldersTransformMapsTheDrawingPlaneIntoTheWorld) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(2, 1, 0));
    // glm multiplies on the right, so a point is rotated first and moved afterwards: (1, 0) turns
    // to (0, 1) and lands on (2, 2). The other order would send it to (-1, 3).
    m = glm::rotate(m, glm::radians(90.0f), glm::vec3(0, 0, 1));
    // An XY path ignores the z it was given.
    const VertexPath path(Line({0, 0, 5}, {1, 0, 5}), m, 10.0f);
    ASSERT_EQ(path.NumPoints(), 2);
    EXPECT_TRUE(VecNear(path.GetPoint(0), {2, 1, 0}));
    EXPECT_TRUE(VecNear(path.GetPoint(1), {2, 2, 0}));
    EXPECT_TRUE(VecNear(path.GetTangent(0), {0, 1, 0}));
    EXPECT_TRUE(VecNear(path.GetNormal(0), {-1, 0, 0}));
    EXPECT_TRUE(VecNear(path.GetUp(), {0, 0, 1}));
}

TEST(VertexPathTest, DegeneratePathsGiveFewPointsAndNoFailures) {
    // A path without points answers with zeros instead of reading a point that isn't there.
    const VertexPath empty;
    EXPECT_EQ(empty.NumPoints(), 0);
    EXPECT_EQ(empty.GetPointAtTime(0.5f), glm::vec3(0.0f));
    EXPECT_EQ(empty.GetLength(), 0.0f);

    const VertexPath single(AuthoredPath::Polyline({{3, 4, 0}}));
    ASSERT_EQ(single.NumPoints(), 1);
    EXPECT_EQ(single.GetTime(0), 0.0f);
    EXPECT_EQ(single.GetPointAtTime(0.7f), glm::vec3(3, 4, 0));

    // Even closed, anchors in one place leave a single point and no loop to walk.
    const VertexPath coincident(AuthoredPath::Polyline({{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, true));
    EXPECT_EQ(coincident.NumPoints(), 1);

    // A repeated anchor adds no zero-length step.
    const VertexPath repeated(AuthoredPath::Polyline({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}}), glm::mat4(1.0f), 1.0f);
    ASSERT_EQ(repeated.NumPoints(), 3);
    // A zero-length step has no direction, so a kept duplicate could spoil the tangent here.
    EXPECT_TRUE(VecNear(repeated.GetTangent(1), {1, 0, 0}));

    const AuthoredPath line = Line({0, 0, 0}, {1, 0, 0});
    // Zero, negative and NaN spacings have to give the same count as the smallest allowed one. NaN
    // needs its own case because ordinary comparisons with it are false.
    const int smallest = VertexPath(line, glm::mat4(1.0f), VertexPath::kMinSpacing).NumPoints();
    EXPECT_EQ(VertexPath(line, glm::mat4(1.0f), 0.0f).NumPoints(), smallest);
    EXPECT_EQ(VertexPath(line, glm::mat4(1.0f), -1.0f).NumPoints(), smallest);
    EXPECT_EQ(VertexPath(line, glm::mat4(1.0f), std::nanf("")).NumPoints(), smallest);
}

TEST(VertexPathTest, ASpacePathInTheDrawingPlaneGetsThePlaneNormals) {
    AuthoredPath flat = Circle(false);
    const VertexPath inPlane(flat, glm::mat4(1.0f), 0.2f);
    // Nothing but the space differs between the two paths, so any gap between their normals comes
    // from how a space path derives them.
    flat.space = PathSpace::XYZ;
    const VertexPath inSpace(flat, glm::mat4(1.0f), 0.2f);
    ASSERT_EQ(inSpace.NumPoints(), inPlane.NumPoints());
    EXPECT_EQ(inSpace.GetSpace(), PathSpace::XYZ);
    for (int i = 0; i < inSpace.NumPoints(); ++i) EXPECT_TRUE(VecNear(inSpace.GetNormal(i), inPlane.GetNormal(i), 1e-4f)) << i;
}

TEST(VertexPathTest, ASpaceLoopCarriesItsNormalRoundWithoutAJumpAtTheSeam) {
    // A trefoil knot: a normal carried once round it comes back turned by about 130°.
    constexpr int kPoints = 96;
    std::vector<glm::vec3> points;
    for (int k = 0; k < kPoints; ++k) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(k) / kPoints;
        points.push_back({std::sin(a) + 2.0f * std::sin(2.0f * a), std::cos(a) - 2.0f * std::cos(2.0f * a), -std::sin(3.0f * a)});
    }
    // The spacing is longer than any step between neighbours, so the points are the 96 anchors
    // themselves.
    const VertexPath path(AuthoredPath::Polyline(points, true, PathSpace::XYZ), glm::mat4(1.0f), 10.0f);
    ASSERT_EQ(path.NumPoints(), kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const glm::vec3 n = path.GetNormal(i);
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << i;
        EXPECT_NEAR(glm::dot(n, path.GetTangent(i)), 0.0f, 1e-4f) << i;
        // A bound of 0.95 allows about 18° between neighbours. Leaving the whole 130° at the seam
        // would give a dot product near -0.64 and fail at the last index.
        EXPECT_GT(glm::dot(n, path.GetNormal((i + 1) % kPoints)), 0.95f) << i;  // the last and the first included
    }
}

}  // namespace
}  // namespace engine
