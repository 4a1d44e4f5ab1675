#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Scripts/Game/LevelElements/LevelElementSlideRamp.h"
#include "Scripts/Game/LevelFiles/LevelDealsFile.h"
#include "Scripts/Game/LevelSetup/LevelMeshCreator.h"
#include "engine/path/AuthoredPath.h"
#include "engine/path/VertexPath.h"

namespace tavimo {

// What a level file holds, read but not yet built: the designer's elements in file order
// (which is the hierarchy order of the built level, so the deal sees them in that order).
// Elements refer to each other by name.

struct LevelSettingsData {
    std::vector<std::int32_t> ballTypes;  // Level.CurBallTypes
    std::vector<std::int32_t> seeds;      // Level.RandomSeeds
    std::int32_t slots = 5;               // Level.NumOfPlayerSpots
    bool slotsGiven = false;              // the file sets `slots` (the tray may ignore it)
    // Level.OverrideFirstTimeSpots and FirstTimeNumOfPlayerSpots: set when the first pass
    // plays with another slot count.
    std::optional<std::int32_t> firstTimeSlots;
};

struct RampData {
    LevelElementSlideRamp::SlideDir direction = LevelElementSlideRamp::SlideDir::Forward;
    float force = 1.2f;
};

struct TrackData {
    std::string name;
    engine::AuthoredPath path;  // in level space, in the drawing plane
    float spacing = engine::VertexPath::kDefaultSpacing;
    LevelMeshCreator::ExtrudeWidthType width = LevelMeshCreator::ExtrudeWidthType::Middle;
    bool otherSideCollider = false;
    std::optional<RampData> ramp;
};

struct PlacedBallData {
    std::string name;
    glm::vec2 position{0.0f};
    std::int32_t type = 0;
};

struct GroupData {
    std::string name;
    std::vector<std::string> balls;
};

struct DropperData {
    std::string name;
    glm::vec2 position{0.0f};
    std::int32_t releases = 1;         // BallsSpawner.NoOfSpawns
    std::int32_t ballsPerRelease = 2;  // BallsSpawner.SpawnBallCt
    bool spawnOnStart = false;         // BallsSpawner.SpawnOnStart
};

// A pin's position is its tip, the end that reaches into the board; the bar runs from
// there `length` units along `angle` (degrees, counter-clockwise from +x) to its grip, and
// pulling slides it out that way.
struct PinData {
    std::string name;
    glm::vec2 position{0.0f};
    float angle = 0.0f;
    float length = 1.0f;
    std::string dropper;  // the dropper it holds back; empty for none
    bool hint = false;    // one of Level.NuxPins
    // The hint's place in Level.NuxPins: ranked hints come first, lowest rank first, then
    // the unranked ones (0) in file order.
    std::int32_t hintRank = 0;
};

struct TrackMeshData {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::array<std::vector<int>, 3> triangles;  // top, underside, sides
};

// What `tavimo-levels bake` wrote for one track: its edge colliders (main first) in level
// space, its mesh, and the hash of the authored inputs it was made from.
struct TrackBakeData {
    std::string track;
    std::string inputHash;
    std::vector<std::vector<glm::vec2>> colliders;
    TrackMeshData mesh;
};

struct LevelData {
    std::string fileName;  // for messages
    std::int32_t format = 1;
    std::string name;
    LevelSettingsData settings;
    std::vector<TrackData> tracks;
    std::vector<PlacedBallData> balls;
    std::vector<GroupData> groups;
    std::vector<DropperData> droppers;
    std::vector<PinData> pins;
    std::vector<TrackBakeData> baked;  // in file order
    // `"baked": "at load"`: the file stores no bake and the loader makes it, as stored
    // bakes read back (the compact copies the browser's package holds). The loader then
    // fills `baked` in track order.
    bool bakeAtLoad = false;
    std::vector<ProvenDeal> deals;     // from NAME.deals.json beside the file, when it is there

    const TrackBakeData* FindBake(const std::string& track) const;
};

}  // namespace tavimo
