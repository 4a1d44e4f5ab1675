#include "Scripts/Game/LevelFiles/LevelPlacementCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/CaseName.h"

namespace tavimo {
namespace {

// One track: a floor along y = 0 from x = -2 to 2, its collider as a bake has it.
TrackBakeData Floor() {
    TrackBakeData bake;
    bake.track = "Floor";
    bake.colliders = {{{-2.0f, 0.0f}, {2.0f, 0.0f}}};
    return bake;
}

PinData Pin(glm::vec2 tip, float angle, float length) {
    PinData pin;
    pin.name = "P";
    pin.position = tip;
    pin.angle = angle;
    pin.length = length;
    return pin;
}

std::vector<LevelFileProblem> Check(const LevelData& level) {
    const TrackBakeData floor = Floor();
    return LevelPlacementCheck::Check(level, {&floor});
}

struct PinCase {
    const char* name;
    glm::vec2 tip;
    float angle;
    float length;
    bool touches;
};

class PinPlacementTest : public ::testing::TestWithParam<PinCase> {};

// The bar is 0.15 thick, so a horizontal bar whose centre line is at y sits y − 0.075 above
// the floor; up to 0.15 of air between them still counts as touching.
TEST_P(PinPlacementTest, APinMustRestOnATrack) {
    const PinCase& c = GetParam();
    LevelData level;
    level.pins.push_back(Pin(c.tip, c.angle, c.length));
    const std::vector<LevelFileProblem> problems = Check(level);
    EXPECT_EQ(problems.empty(), c.touches);
    if (!problems.empty()) {
        EXPECT_EQ(problems[0].jsonPath, "/pins/0/position");
        EXPECT_NE(problems[0].reason.find("pin 'P' touches no track"), std::string::npos) << problems[0].reason;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PinPlacementTest,
    ::testing::Values(PinCase{"lying_across_the_floor", {-1.0f, 0.0f}, 0.0f, 2.0f, true},
                      PinCase{"just_inside_the_reach", {-1.0f, 0.22f}, 0.0f, 2.0f, true},
                      PinCase{"just_beyond_the_reach", {-1.0f, 0.23f}, 0.0f, 2.0f, false},
                      PinCase{"standing_on_it_tip_down", {0.0f, 0.1f}, 90.0f, 1.0f, true},
                      PinCase{"standing_on_it_tip_up", {0.0f, 1.1f}, -90.0f, 1.0f, true},
                      PinCase{"pointing_away_from_its_end", {2.1f, 0.0f}, 0.0f, 1.0f, true},
                      PinCase{"past_its_end_and_pointing_away", {2.2f, 0.0f}, 0.0f, 1.0f, false},
                      // The bar crosses the floor with neither end near it.
                      PinCase{"crossing_it_slanted", {-0.5f, -1.0f}, 60.0f, 3.0f, true},
                      PinCase{"high_above_it", {-1.0f, 3.0f}, 0.0f, 2.0f, false}),
    test::CaseNames([](const PinCase& c) { return std::string(c.name); }));

TEST(PinPlacementTest, APinOfALevelWithoutTracksTouchesNone) {
    LevelData level;
    level.pins.push_back(Pin({0.0f, 0.0f}, 0.0f, 1.0f));
    const std::vector<LevelFileProblem> problems = LevelPlacementCheck::Check(level, {});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].reason.find("the level has no track"), std::string::npos) << problems[0].reason;
}

struct BallCase {
    const char* name;
    glm::vec2 centre;
    bool inside;
};

class BallPlacementTest : public ::testing::TestWithParam<BallCase> {};

// A ball has radius 0.25: resting on the floor puts its centre 0.25 above it, and a little
// less (the slack of a typed position, 0.02) still counts as resting.
TEST_P(BallPlacementTest, APlacedBallMustNotStartInsideAWall) {
    const BallCase& c = GetParam();
    LevelData level;
    level.balls.push_back({"B", c.centre, 0});
    const std::vector<LevelFileProblem> problems = Check(level);
    EXPECT_EQ(!problems.empty(), c.inside);
    if (!problems.empty()) {
        EXPECT_EQ(problems[0].jsonPath, "/balls/0/position");
        EXPECT_NE(problems[0].reason.find("ball 'B' sits inside track 'Floor'"), std::string::npos) << problems[0].reason;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BallPlacementTest,
                         ::testing::Values(BallCase{"resting_on_it", {0.5f, 0.25f}, false},
                                           BallCase{"within_the_slack", {0.5f, 0.235f}, false},
                                           BallCase{"sunk_into_it", {0.5f, 0.22f}, true},
                                           BallCase{"below_it_touching", {0.5f, -0.25f}, false},
                                           BallCase{"centred_on_it", {0.5f, 0.0f}, true},
                                           BallCase{"over_its_end", {2.1f, 0.05f}, true},
                                           BallCase{"beside_its_end", {2.3f, 0.0f}, false}),
                         test::CaseNames([](const BallCase& c) { return std::string(c.name); }));

struct ViewCase {
    const char* name;
    LevelData level;
    const char* path;  // empty: inside the view
    const char* says;
};

LevelData WithPin(glm::vec2 tip, float angle, float length) {
    LevelData level;
    level.pins.push_back(Pin(tip, angle, length));
    return level;
}

LevelData WithBall(glm::vec2 centre) {
    LevelData level;
    level.balls.push_back({"B", centre, 0});
    return level;
}

LevelData WithDropper(glm::vec2 at, int ballsPerRelease) {
    LevelData level;
    level.droppers.push_back({"D", at, 1, ballsPerRelease, false});
    return level;
}

class InViewTest : public ::testing::TestWithParam<ViewCase> {};

// The view is 5.5 each side of the origin less a margin of 0.1, from the tray's top (-9.325)
// to the top bar's lowest lower edge (9.25, on the largest notch), both 0.1 inside. A pin's
// ring (radius 0.31) sits 0.17 past its bar's end; a dropper's row of three spans 0.35 each
// side of it, and its count badge (radius 0.3) is centred 0.875 right of it.
TEST_P(InViewTest, PinsWithTheirRingsBallsAndDroppersLieInsideTheViewEveryScreenShows) {
    const ViewCase& c = GetParam();
    const std::vector<LevelFileProblem> problems = LevelPlacementCheck::CheckInView(c.level);
    if (std::string(c.path).empty()) {
        EXPECT_TRUE(problems.empty()) << problems[0].reason;
        return;
    }
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].jsonPath, c.path);
    EXPECT_NE(problems[0].reason.find(c.says), std::string::npos) << problems[0].reason;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InViewTest,
    ::testing::Values(ViewCase{"ring_inside", WithPin({-1.5f, 0.0f}, 180.0f, 3.4f), "", ""},
                      ViewCase{"ring_past_the_left", WithPin({-1.5f, 0.0f}, 180.0f, 3.6f), "/pins/0",
                               "pin 'P': its ring reaches 0.18 past the screen's left side"},
                      ViewCase{"ring_past_the_right", WithPin({1.5f, 0.0f}, 0.0f, 3.6f), "/pins/0", "right side"},
                      ViewCase{"tip_at_the_side", WithPin({-5.35f, 0.0f}, 0.0f, 3.0f), "/pins/0", "its tip reaches 0.02"},
                      ViewCase{"ring_under_the_top_bar", WithPin({0.0f, 8.5f}, 90.0f, 1.0f), "/pins/0", "into the top bar"},
                      ViewCase{"ball_inside", WithBall({5.15f, -8.97f}), "", ""},
                      ViewCase{"ball_in_the_tray", WithBall({0.0f, -9.0f}), "/balls/0/position",
                               "ball 'B' reaches 0.03 into the tray"},
                      ViewCase{"ball_past_the_side", WithBall({5.2f, 0.0f}), "/balls/0/position", "right side"},
                      ViewCase{"dropper_inside", WithDropper({4.2f, 8.8f}, 3), "", ""},
                      ViewCase{"dropper_row_past_the_side", WithDropper({-5.0f, 0.0f}, 3), "/droppers/0/position",
                               "dropper 'D': its release row reaches 0.20 past the screen's left side"},
                      ViewCase{"dropper_badge_past_the_side", WithDropper({4.3f, 0.0f}, 3), "/droppers/0/position",
                               "dropper 'D': its count badge reaches 0.08 past the screen's right side"},
                      ViewCase{"dropper_under_the_top_bar", WithDropper({0.0f, 10.0f}, 2), "/droppers/0/position",
                               "into the top bar"},
                      // Clear of the top bar of every phone without a notch, not of a notched one's.
                      ViewCase{"dropper_just_under_the_notched_bar", WithDropper({0.0f, 8.87f}, 2),
                               "/droppers/0/position",
                               "dropper 'D': its count badge reaches 0.02 into the top bar of a notched phone"},
                      ViewCase{"ball_just_under_the_notched_bar", WithBall({0.0f, 8.92f}), "/balls/0/position",
                               "ball 'B' reaches 0.02 into the top bar of a notched phone, outside the view every screen "
                               "shows (|x| <= 5.40, -9.22 <= y <= 9.15)"},
                      ViewCase{"ball_just_clear_of_the_notched_bar", WithBall({0.0f, 8.89f}), "", ""}),
    test::CaseNames([](const ViewCase& c) { return std::string(c.name); }));

struct HintCase {
    const char* name;
    PinData pin;
    const char* says;  // empty: the hand stays inside the view
};

PinData HintPin(glm::vec2 tip, float angle, float length, bool hint = true) {
    PinData pin = Pin(tip, angle, length);
    pin.hint = hint;
    return pin;
}

class HintInViewTest : public ::testing::TestWithParam<HintCase> {};

// The hand's picture reaches about 1.8 world units right of its fingertip on a 9:22 screen
// (150 of its interface units, pressed), little to its left, and a quarter turn puts that
// reach above it. Its fingertip sits at the bar's end; the drag then goes along the pull,
// shortened by the game near the screen's side but not below the top bar.
TEST_P(HintInViewTest, TheHintHandStaysInsideTheViewOverItsWholeAnimation) {
    const HintCase& c = GetParam();
    LevelData level;
    level.pins.push_back(c.pin);
    const std::vector<LevelFileProblem> problems = LevelPlacementCheck::CheckHintInView(level);
    if (std::string(c.says).empty()) {
        EXPECT_TRUE(problems.empty()) << problems[0].reason;
        return;
    }
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].jsonPath, "/pins/0/hint");
    EXPECT_NE(problems[0].reason.find(c.says), std::string::npos) << problems[0].reason;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HintInViewTest,
    ::testing::Values(HintCase{"first_tutorials_pin", HintPin({-1.05f, 1.35f}, 0.0f, 3.0f), ""},
                      HintCase{"pulled_right_near_the_side",  // tutorial 2's right pin as it was
                               HintPin({1.6f, 1.35f}, 0.0f, 3.0f),
                               "pin 'P': its hint hand, pressed at the pin's end, reaches 0.99 past the screen's right "
                               "side on a 9:22 screen (|x| <= 5.40"},
                      HintCase{"the_same_pin_without_a_hint", HintPin({1.6f, 1.35f}, 0.0f, 3.0f, false), ""},
                      HintCase{"pulled_left_to_the_side", HintPin({-1.6f, 1.35f}, 180.0f, 3.6f),
                               "pressed at the pin's end, reaches 0.25 past the screen's left side on a 9:22 screen"},
                      HintCase{"pulled_left_short_of_the_side", HintPin({-1.6f, 1.35f}, 180.0f, 3.0f), ""},
                      HintCase{"pulled_up_under_the_top_bar", HintPin({0.0f, 6.5f}, 90.0f, 2.0f),
                               "pressed at the pin's end, reaches 1.14 into the top bar of a notched phone on a 9:22 screen"},
                      HintCase{"dragged_up_into_the_top_bar", HintPin({0.0f, 4.7f}, 90.0f, 2.0f),
                               "at the end of its drag, reaches 1.40 into the top bar of a notched phone on a 9:22 screen"},
                      HintCase{"pulled_down_clear_of_the_tray", HintPin({0.0f, 0.0f}, -90.0f, 2.0f), ""}),
    test::CaseNames([](const HintCase& c) { return std::string(c.name); }));

}  // namespace
}  // namespace tavimo
