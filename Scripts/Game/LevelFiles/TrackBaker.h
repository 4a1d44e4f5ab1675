#pragma once
#include <optional>
#include <string>

#include "Scripts/Game/LevelFiles/LevelData.h"

namespace tavimo {

// The track tool on one track: LevelMeshCreator's mesh and colliders over the track's
// sampled path, with the hash of what they were made from. The level tool stores it in the
// file; the loader makes it again to check what the file holds.
class TrackBaker {
public:
    // Stored values are rounded to 1e-4, so a bake does not churn on float noise.
    static constexpr double kScale = 1e4;

    static TrackBakeData Bake(const TrackData& track);

    // Where `stored` differs from `fresh` by more than the rounding of a stored value
    // ("mesh/vertices/12 is (1.8e19, 0, 0), a fresh bake has (0.5, 1, 0)"), or nothing.
    static std::optional<std::string> Difference(const TrackBakeData& stored, const TrackBakeData& fresh);
};

}  // namespace tavimo
