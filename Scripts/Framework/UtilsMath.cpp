/*
 * Maps a value linearly by scaling its offset from the source start and adding the target start.
 * Equal source ends are caught first, since they would divide by zero.
 */
#include "Scripts/Framework/UtilsMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tavimo {
namespace {

// Differences are taken in 64 bits so that extreme ints cannot overflow before the
// conversion to float.
float Diff(int a, int b) { return static_cast<float>(static_cast<std::int64_t>(a) - b); }

}  // namespace

int UtilsMath::RangeMapInt(int fromStart, int fromEnd, int toStart, int toEnd, int value) {
    if (fromStart == fromEnd) return toStart;
    // Only the offset is truncated, so a falling target rounds towards toStart: value 2 from [0,
    // 3] onto [10, 0] gives -6.67, then -6, and the result 4.
    const float x = Diff(toEnd, toStart) * Diff(value, fromStart) / Diff(fromEnd, fromStart);
    const double result = static_cast<double>(toStart) + static_cast<double>(std::trunc(x));
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // A double holds both int limits exactly, so the clamped value always fits the cast.
    return static_cast<int>(std::clamp(result, lowest, highest));
}

float UtilsMath::RangeMapFloat(float from, float fromMin, float fromMax, float toMin, float toMax) {
    if (fromMin == fromMax) return toMin;
    return (from - fromMin) / (fromMax - fromMin) * (toMax - toMin) + toMin;
}

}  // namespace tavimo
