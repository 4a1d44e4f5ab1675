/*
 * Tests numbers against the limits of the level format and words those same limits for messages
 * and for the README's table.
 */
#include "Scripts/Game/LevelFiles/LevelFieldRanges.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/platform/io/FloatText.h"

namespace tavimo {
namespace {

// Whole bounds go through int64, which holds both seed limits and prints 7 rather than 7.000000;
// the others are printed as the float that Holds compares with.
std::string Text(double v, bool whole) {
    return whole ? std::to_string(static_cast<std::int64_t>(v)) : engine::FloatText::Shortest(static_cast<float>(v));
}

// Kept by hand: a new range shows up in All() once it is added here. The array has static storage,
// so the span All() returns stays valid.
constexpr std::array kAll{
    LevelFieldRanges::kBallType,   LevelFieldRanges::kSeed,      LevelFieldRanges::kSlots,
    LevelFieldRanges::kCoordinate, LevelFieldRanges::kSpacing,   LevelFieldRanges::kRampSpacing, LevelFieldRanges::kRampForce,
    LevelFieldRanges::kReleases,   LevelFieldRanges::kBallsPerRelease, LevelFieldRanges::kPinAngle,
    LevelFieldRanges::kPinLength,  LevelFieldRanges::kHintRank,  LevelFieldRanges::kBalls,
    LevelFieldRanges::kPins,       LevelFieldRanges::kTracks,    LevelFieldRanges::kDroppers,
    LevelFieldRanges::kGroups,     LevelFieldRanges::kPathPoints, LevelFieldRanges::kPathSamples,
};

}  // namespace

bool LevelFieldRange::Holds(double value) const {
    // Written as a negated <= because a comparison with NaN is false. It must precede the cast,
    // which is undefined for a double beyond float's range, such as 1e300.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return false;  // NaN too
    const float v = static_cast<float>(value);
    return v >= static_cast<float>(min) && v <= static_cast<float>(max);
}

std::string LevelFieldRange::Span() const { return "from " + Text(min, whole) + " to " + Text(max, whole); }

std::string LevelFieldRange::TableRow() const {
    return "| " + std::string(field) + " | " + Text(min, whole) + " | " + Text(max, whole) + " |";
}

std::span<const LevelFieldRange> LevelFieldRanges::All() { return kAll; }

}  // namespace tavimo
