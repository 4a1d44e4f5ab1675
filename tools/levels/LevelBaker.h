#pragma once
#include <string>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelData.h"
#include "Scripts/Game/LevelFiles/LevelJsonReader.h"
#include "Scripts/Game/LevelFiles/TrackBaker.h"

namespace tavimo {

// Runs the track tool over a level file's tracks and writes what it made into the file's
// "baked" section; everything the designer wrote stays as it is.
class LevelBaker {
public:
    static constexpr double kScale = TrackBaker::kScale;

    // TrackBaker's bake, which the loader checks a file's bake against.
    static TrackBakeData Bake(const TrackData& track);
    static LevelJson ToJson(const TrackBakeData& bake);
    // The "baked" section for every track of the level, in track order.
    static LevelJson BakedSection(const LevelData& level);

    // Why the "baked" section of `doc` is not what a fresh bake of `level` (its authored
    // part) would store; empty when fresh.
    static std::vector<std::string> StaleReasons(const LevelJson& doc, const LevelData& level);

    static double Round(float value);
};

}  // namespace tavimo
