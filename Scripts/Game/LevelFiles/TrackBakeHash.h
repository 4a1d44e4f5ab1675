#pragma once
#include <string>

#include "Scripts/Game/LevelFiles/LevelData.h"

namespace tavimo {

// The fingerprint of what a track's bake is made from: its path, spacing, width type and
// other-side flag (not its name or ramp, which the mesh and colliders do not depend on).
// A bake whose stored hash differs from the track's is stale. Values are hashed as read,
// so reformatting the file or reordering keys changes nothing.
class TrackBakeHash {
public:
    // Bumped whenever the track tool builds different geometry from the same inputs, so
    // every earlier bake reads as stale.
    static constexpr int kToolVersion = 1;

    // 16 lower-case hex digits (FNV-1a, 64 bits).
    static std::string Of(const TrackData& track);
};

}  // namespace tavimo
