#pragma once
#include <cstdint>

namespace engine {

// What time it is, for the few things that want the calendar rather than game time (the
// generator is reseeded from it between levels). Normally the wall clock; headless runs
// switch to a clock made of a fixed start instant plus game time, so that two runs with
// the same inputs draw the same numbers.
class Clock {
public:
    // The instant the game-time clock starts from: 2024-01-01 00:00:00 UTC.
    static constexpr std::int64_t kGameTimeEpoch = 1704067200;

    // Seconds since 1970-01-01 00:00:00 UTC, of whichever clock is selected.
    static double Now();
    // The local date and time in 100-nanosecond ticks since 0001-01-01 00:00:00. The
    // game-time clock has no time zone, so it gives the same ticks on every machine.
    static std::int64_t LocalTicks();
    // The low 32 bits of LocalTicks(), the seed the game reseeds its generator with.
    static std::int32_t TickSeed();

    static void UseGameTime(bool useGameTime);
    static bool IsUsingGameTime();

    // The two clocks themselves, whatever is selected.
    static double WallNow();
    static double GameNow();
};

}  // namespace engine
