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

    // A stored value: the nearest multiple of 1e-4, as the level tool writes it. Dividing by
    // the exact 10000 lands on the double nearest the decimal, so the text written for it
    // reads back as this very double; no "-0.0".
    static double Round(float value);
    // The bake as a level file that stores it reads back: every float rounded by Round.
    // A file that leaves its bake to the loader plays these very bits.
    static TrackBakeData AsStored(TrackBakeData bake);

    // Where `stored` differs from `fresh` by more than the rounding of a stored value
    // ("mesh/vertices/12 is (1.8e19, 0, 0), a fresh bake has (0.5, 1, 0)"), or nothing.
    static std::optional<std::string> Difference(const TrackBakeData& stored, const TrackBakeData& fresh);
};

}  // namespace tavimo
