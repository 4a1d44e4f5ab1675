#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/SimulatedDisplay.h"
#include "engine/loop/TickScheduler.h"

using engine::SimulatedDisplay;
using engine::TickScheduler;

namespace {

// Ticks run in each of `frames` display frames of `display`, all of them run.
std::vector<int> TicksPerFrame(SimulatedDisplay display, int frames, TickScheduler& ticks) {
    std::vector<int> counts;
    for (int i = 0; i < frames; ++i) {
        const int due = ticks.TicksDue(display.NextFrameTime());
        for (int t = 0; t < due; ++t) ticks.TickRan();
        counts.push_back(due);
    }
    return counts;
}

int Sum(const std::vector<int>& counts) {
    int sum = 0;
    for (const int c : counts) sum += c;
    return sum;
}

}  // namespace

// A second of any display down to 15 Hz, with or without jitter, is sixty ticks: the game
// keeps time with the clock, not with the frames. (The first frame, at 0, owes no tick; the
// frame at 1 s, the hz + 1st, owes the sixtieth.) A jittery 15 Hz display has frames below
// 15 Hz, which play slower (below).
TEST(TickSchedulerTest, EveryDisplayRatePlaysSixtyTicksASecond) {
    for (const int hz : {15, 30, 60, 90, 120, 144, 240}) {
        for (const double jitter : {0.0, SimulatedDisplay::kDefaultJitter}) {
            if (hz == 15 && jitter > 0.0) continue;
            TickScheduler ticks;
            const std::vector<int> counts = TicksPerFrame(SimulatedDisplay(hz, jitter), hz * 10 + 1, ticks);
            const int sum = Sum(counts);
            // Jitter moves the last frame by a fifth of a frame at most: one tick early or late.
            EXPECT_NEAR(sum, 600, jitter > 0.0 ? 1.0 : 0.0) << hz << " Hz, jitter " << jitter;
            EXPECT_EQ(counts.front(), 0);
        }
    }
}

TEST(TickSchedulerTest, TicksInAFrameFollowTheDisplayRate) {
    struct Case {
        int hz;
        std::vector<int> expected;  // from the second frame on
    };
    const std::vector<Case> cases = {
        {60, {1, 1, 1, 1, 1, 1}},
        {30, {2, 2, 2, 2, 2, 2}},
        {120, {0, 1, 0, 1, 0, 1}},
        {15, {4, 4, 4, 4, 4, 4}},
        {90, {0, 1, 1, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        TickScheduler ticks;
        std::vector<int> counts = TicksPerFrame(SimulatedDisplay(c.hz, 0.0), 7, ticks);
        counts.erase(counts.begin());
        EXPECT_EQ(counts, c.expected) << c.hz << " Hz";
    }
}

// Below 15 drawn frames a second the game slows down instead of running ever more ticks: a
// stall costs its own frame four ticks and nothing after.
TEST(TickSchedulerTest, ACatchUpIsCappedAndNeverCarriedOver) {
    TickScheduler ticks;
    EXPECT_EQ(ticks.TicksDue(0.0), 0);
    EXPECT_EQ(ticks.TicksDue(1.0), TickScheduler::kMaxTicksPerFrame) << "a one-second stall";
    for (int i = 0; i < TickScheduler::kMaxTicksPerFrame; ++i) ticks.TickRan();
    EXPECT_EQ(ticks.TicksDue(1.0 + 1.0 / 60.0), 1) << "the frame after the stall is an ordinary one";
    ticks.TickRan();

    // A steady 10 Hz display: four ticks a frame, 40 game frames in a second of 60.
    TickScheduler slow;
    const std::vector<int> counts = TicksPerFrame(SimulatedDisplay(10, 0.0), 11, slow);
    EXPECT_EQ(Sum(counts), 40);
}

// A tick that could not run in its frame (a screenshot came due first) runs in the next.
TEST(TickSchedulerTest, ATickLeftUnrunIsOwedToTheNextFrame) {
    TickScheduler ticks;
    ticks.TicksDue(0.0);
    EXPECT_EQ(ticks.TicksDue(2.0 / 60.0), 2);
    ticks.TickRan();
    EXPECT_EQ(ticks.TicksDue(3.0 / 60.0), 2);
}

TEST(TickSchedulerTest, TheLeadSaysHowFarTheFrameLiesPastTheLastTick) {
    TickScheduler ticks;
    ticks.TicksDue(0.0);
    EXPECT_DOUBLE_EQ(ticks.Lead(), 0.0);
    EXPECT_EQ(ticks.TicksDue(1.0 / 120.0), 0);
    EXPECT_NEAR(ticks.Lead(), 0.5, 1e-9);
    EXPECT_EQ(ticks.TicksDue(1.5 / 60.0), 1);
    ticks.TickRan();
    EXPECT_NEAR(ticks.Lead(), 0.5, 1e-9);
    // A frame that ran out of time with a tick still owed shows the last tick, no further.
    EXPECT_EQ(ticks.TicksDue(3.0 / 60.0), 2);
    EXPECT_DOUBLE_EQ(ticks.Lead(), 1.0);
}

TEST(TickSchedulerTest, TimeSpentPausedIsNotOwed) {
    TickScheduler ticks(5.0);
    EXPECT_EQ(ticks.TicksDue(5.0 + 1.0 / 60.0), 1);
    ticks.TickRan();
    ticks.Restart(100.0);
    EXPECT_EQ(ticks.TicksDue(100.0), 0);
    EXPECT_EQ(ticks.TicksDue(100.0 + 1.0 / 60.0), 1);
}

// The same rate and seed give the same frames, always rising, never more than the jitter off
// their even spacing.
TEST(SimulatedDisplayTest, FramesAreRepeatableRisingAndNearTheirRate) {
    SimulatedDisplay a(144);
    SimulatedDisplay b(144);
    SimulatedDisplay other(144, SimulatedDisplay::kDefaultJitter, 12345);
    double last = -1.0;
    bool differs = false;
    for (int i = 0; i < 2000; ++i) {
        const double t = a.NextFrameTime();
        EXPECT_EQ(t, b.NextFrameTime());
        differs = differs || t != other.NextFrameTime();
        EXPECT_GT(t, last);
        EXPECT_NEAR(t, i / 144.0, SimulatedDisplay::kDefaultJitter / 144.0 + 1e-12);
        last = t;
    }
    EXPECT_TRUE(differs) << "another seed, other frames";
}
