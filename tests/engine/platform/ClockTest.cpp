/*
 * Checks both modes of Clock: a repeatable one computed from game time, and the system's wall
 * clock. The mode and the game time are global, so the fixture restores them after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "engine/loop/Time.h"
#include "engine/platform/Clock.h"

namespace engine {
namespace {

class ClockTest : public ::testing::Test {
protected:
    ~ClockTest() override {
        Clock::UseGameTime(false);
        Time::Reset();
    }
};

TEST_F(ClockTest, TheGameTimeClockIsAFixedStartPlusGameTime) {
    Clock::UseGameTime(true);
    Time::timeAsDouble = 12.5;
    EXPECT_EQ(Clock::Now(), 1704067200.0 + 12.5);
    // 2024-01-01 00:00:00 is 638396640000000000 ticks of 100 ns after 0001-01-01.
    EXPECT_EQ(Clock::LocalTicks(), 638396640000000000 + 125000000);
    // The seed is the low 32 bits of the tick count; going through the unsigned type drops the
    // high bits before the sign is applied.
    EXPECT_EQ(Clock::TickSeed(), static_cast<std::int32_t>(static_cast<std::uint32_t>(Clock::LocalTicks())));
}

TEST_F(ClockTest, TheGameTimeClockRepeatsAcrossRuns) {
    Clock::UseGameTime(true);
    Time::timeAsDouble = 3.25;
    const std::int32_t first = Clock::TickSeed();
    // Reset and the same time again imitate a second run.
    Time::Reset();
    Time::timeAsDouble = 3.25;
    EXPECT_EQ(Clock::TickSeed(), first);
}

// Not a timing test: only checks that the wall clock is the calendar's, not game time.
TEST_F(ClockTest, TheWallClockIsTheSystemsClock) {
    Clock::UseGameTime(false);
    const double now = static_cast<double>(std::time(nullptr));
    EXPECT_NEAR(Clock::Now(), now, 60.0);
    // Turns ticks since year 1 into Unix seconds: 638396640000000000 / 1e7 - 62135596800 =
    // 1704067200.
    const double ticksSeconds = static_cast<double>(Clock::LocalTicks()) / 1e7 - 62135596800.0;
    EXPECT_NEAR(ticksSeconds, now, 15 * 3600.0) << "local time is within a day's offsets of UTC";
}

}  // namespace
}  // namespace engine
