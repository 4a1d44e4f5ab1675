/*
 * Gives the time as seconds or as calendar ticks, from the system clock or from a fixed epoch plus
 * game time. One process-wide flag picks the source for Now, LocalTicks and TickSeed, while
 * WallNow and GameNow ignore it.
 */
#include "engine/platform/Clock.h"

#include <time.h>

#include <chrono>
#include <cmath>

#include "engine/loop/Time.h"

namespace engine {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
// Seconds from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kSecondsBeforeUnixEpoch = 62'135'596'800;

bool g_useGameTime = false;

std::int64_t WallTicksSinceUnixEpoch() {
    using namespace std::chrono;
    return duration_cast<duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(
               system_clock::now().time_since_epoch())
        .count();
}

std::int64_t LocalOffsetSeconds(std::int64_t unixSeconds) {
    const time_t t = static_cast<time_t>(unixSeconds);
    tm local{};
    // A time that cannot be converted is treated as UTC.
    if (localtime_r(&t, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

std::int64_t GameTicksSinceUnixEpoch() {
    const auto gameTicks = static_cast<std::int64_t>(std::llround(Time::timeAsDouble * kTicksPerSecond));
    // The epoch is added in integers: about 1.7e16 ticks is beyond 2^53, where a double no longer
    // holds every whole number.
    return Clock::kGameTimeEpoch * kTicksPerSecond + gameTicks;
}

}  // namespace

double Clock::Now() { return g_useGameTime ? GameNow() : WallNow(); }

double Clock::WallNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double Clock::GameNow() { return static_cast<double>(kGameTimeEpoch) + Time::timeAsDouble; }

std::int64_t Clock::LocalTicks() {
    if (g_useGameTime) return GameTicksSinceUnixEpoch() + kSecondsBeforeUnixEpoch * kTicksPerSecond;
    const std::int64_t ticks = WallTicksSinceUnixEpoch();
    // The offset is looked up for this very instant, so daylight saving counts. Two hours east of
    // UTC adds 7200 * 10,000,000 ticks.
    const std::int64_t offset = LocalOffsetSeconds(ticks / kTicksPerSecond);
    return ticks + (kSecondsBeforeUnixEpoch + offset) * kTicksPerSecond;
}

// Going through uint32 keeps the low 32 bits, which wrap about every 429 seconds; the seed may be
// negative.
std::int32_t Clock::TickSeed() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(LocalTicks())); }

void Clock::UseGameTime(bool useGameTime) { g_useGameTime = useGameTime; }
bool Clock::IsUsingGameTime() { return g_useGameTime; }

}  // namespace engine
