#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelData.h"
#include "Scripts/Game/LevelFiles/LevelFieldRanges.h"
#include "Scripts/Game/LevelFiles/LevelFileProblem.h"

namespace tavimo {

// What the elements of a schema-valid level file must satisfy together: unique names,
// references that resolve, every ball in exactly one group, everything on the board and
// what a player must see inside the view every screen shows, a deal that can work out in
// triples, and a bake that matches its tracks.
class LevelValidator {
public:
    // A ball's centre must keep this far inside the board the camera always shows
    // (Constants.CameraMinFrustumWidth × CameraMinFrustumHeight around the origin).
    static constexpr float kBallRadius = 0.25f;

    // What a level may hold and still play on a phone (the table of LevelFieldRanges).
    static constexpr std::int64_t kMaxBalls = static_cast<std::int64_t>(LevelFieldRanges::kBalls.max);
    static constexpr std::size_t kMaxPins = static_cast<std::size_t>(LevelFieldRanges::kPins.max);
    static constexpr std::size_t kMaxTracks = static_cast<std::size_t>(LevelFieldRanges::kTracks.max);
    static constexpr std::size_t kMaxDroppers = static_cast<std::size_t>(LevelFieldRanges::kDroppers.max);
    static constexpr std::size_t kMaxGroups = static_cast<std::size_t>(LevelFieldRanges::kGroups.max);
    static constexpr std::size_t kMaxPathPoints = static_cast<std::size_t>(LevelFieldRanges::kPathPoints.max);
    // Points the path is sampled into: its length over its spacing.
    static constexpr double kMaxPathSamples = LevelFieldRanges::kPathSamples.max;
    // Tracks, handles and pins reach a little past the board the camera always shows.
    static constexpr float kMaxTrackCoordinate = static_cast<float>(LevelFieldRanges::kCoordinate.max);
    // Placed balls may touch but not sit inside one another.
    static constexpr float kMinBallDistance = 1.6f * kBallRadius;

    // The ball counts that decide whether the deal can come out in whole triples.
    struct DealCounts {
        std::int64_t placed = 0;
        std::int64_t fromDroppers = 0;
        std::int64_t total = 0;
        // Balls the placed types take up once each is rounded up to whole triples.
        std::int64_t placedInTriples = 0;
        // Triples the deal draws from the level's ball types.
        std::int64_t fillUpTriples = 0;
    };
    static DealCounts CountDeal(const LevelData& level);

    // Every problem, in file order; empty for a playable level.
    static std::vector<LevelFileProblem> Validate(const LevelData& level);
    // The same, and for a playable level that leaves its bake to the loader, its bake made
    // now from the check's own fresh bakes, rounded as a stored bake reads back.
    static std::vector<LevelFileProblem> ValidateAndBake(LevelData& level);
};

}  // namespace tavimo
