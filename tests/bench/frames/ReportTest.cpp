/*
 * Checks the frame report in two halves: whether printing it says the goals are met, and whether
 * instruction counts keyed by text reach the right frames. The goal cases feed synthetic
 * measurements of 90 identical-cost frames, a sixth of them without a step, through one
 * parameterised test.
 */
#include "bench/frames/Report.h"

#include <gtest/gtest.h>

namespace tavimo::bench {
namespace {

// A stretch of frames, each with `step` instructions inside Box2D's step and `own` outside.
Measurement Stretch(std::uint64_t own, std::uint64_t step, std::uint64_t allocations = 0) {
    Measurement m;
    m.name = "board";
    for (int i = 0; i < 90; ++i) {
        Measurement::Sample s;
        s.stepInstructions = i % 6 == 5 ? 0 : step;  // a frame in six takes no step
        s.instructions = s.stepInstructions + own;
        s.steps = s.stepInstructions > 0 ? 1 : 0;
        m.game.push_back(s);
    }
    // The last frame, index 89, is one without a step (89 % 6 is 5), so the allocation case also
    // needs such frames to be looked at.
    m.game.back().allocations = allocations;
    return m;
}

// One call of Report::Print: `goal` marks the board as bound by the goals, and `met` is the answer
// expected. The failing cases other than the 45 one use 10 own instructions, 900 / 75000 = 0.012,
// so the share of work cannot be what fails them.
struct GoalCase {
    const char* what;
    Measurement measurement;
    bool goal;
    double releasedBallAllocations;
    bool haveInstructions;
    bool met;
};

class ReportGoals : public testing::TestWithParam<GoalCase> {};

TEST_P(ReportGoals, AreMetOnlyWhenEveryGoalBoardIsWithinThem) {
    const GoalCase& c = GetParam();
    const std::vector<FrameComparison::Scenario> scenarios{{"board", FrameComparison::Moment::PopInEnd, c.goal}};
    const std::vector<Measurement> all{c.measurement};
    const std::vector<std::vector<Measurement>> timings{{c.measurement}};
    EXPECT_EQ(Report::Print(scenarios, all, timings, {c.releasedBallAllocations, 0.0}, c.haveInstructions), c.met)
        << c.what;
}

// The frames without a step count with their own work: 75 stepped frames of 1000 and 90
// frames of 40 own is 3600 / 75000 = 0.048; of 45, 0.054.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportGoals,
    testing::Values(GoalCase{"within 5 %, frames without a step included", Stretch(40, 1000), true, 0.0, true, true},
                    GoalCase{"over 5 % once frames without a step count", Stretch(45, 1000), true, 0.0, true, false},
                    GoalCase{"an allocation of the game's own", Stretch(10, 1000, 1), true, 0.0, true, false},
                    GoalCase{"a released ball that allocates", Stretch(10, 1000), true, 0.5, true, false},
                    GoalCase{"no instructions counted", Stretch(10, 1000), true, 0.0, false, false},
                    GoalCase{"a board only reported", Stretch(900, 1000, 5), false, 0.0, true, true}));

// The number after the board's name picks the frame, and the parts below it add up: frame 0 gets
// 100 + 900 instructions, of which 0 + 800 are the step's.
TEST(ReportAttach, SumsEveryPartOfAFrameAndTakesEachRawStep) {
    Measurement m;
    m.name = "bowl 50, end of pop-in";
    m.game.resize(2);
    m.raw.resize(1);
    const std::map<std::string, CallgrindCounts::Dump> counts{
        {"g/bowl 50, end of pop-in/0/0", {100, 0}},
        {"g/bowl 50, end of pop-in/0/1", {900, 800}},
        {"g/bowl 50, end of pop-in/1/0", {50, 0}},
        {"g/bowl 50, end of pop-in/10/0", {7, 0}},  // frame 10's, not frame 1's
        {"r/bowl 50, end of pop-in/0", {820, 815}},
    };
    Report::Attach(m, counts);
    EXPECT_EQ(m.game[0].instructions, 1000u);
    EXPECT_EQ(m.game[0].stepInstructions, 800u);
    // Matching frame 1 by a bare prefix would take in frame 10's 7 as well and give 57.
    EXPECT_EQ(m.game[1].instructions, 50u);
    EXPECT_EQ(m.raw[0].instructions, 820u);
}

}  // namespace
}  // namespace tavimo::bench
