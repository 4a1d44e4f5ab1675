/*
 * Finds a track's bake by a linear scan over names; the first match wins, and null means none.
 */
#include "Scripts/Game/LevelFiles/LevelData.h"

namespace tavimo {

const TrackBakeData* LevelData::FindBake(const std::string& track) const {
    for (const TrackBakeData& bake : baked)
        if (bake.track == track) return &bake;
    return nullptr;
}

}  // namespace tavimo
