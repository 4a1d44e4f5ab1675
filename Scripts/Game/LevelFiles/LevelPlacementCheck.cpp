#include "Scripts/Game/LevelFiles/LevelPlacementCheck.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include <glm/trigonometric.hpp>

#include "Scripts/Game/LevelFiles/LevelJsonReader.h"
#include "Scripts/Game/LevelFiles/LevelTemplateBuilder.h"
#include "Scripts/Game/LevelFiles/LevelValidator.h"
#include "Scripts/Game/LevelFiles/PlanarDistance.h"

namespace tavimo {
namespace {

std::string Distance(float d) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(d));
    return text;
}

// The nearest track to a shape and how far it is: `measure` gives the distance of one
// collider segment.
struct Nearest {
    float distance = std::numeric_limits<float>::infinity();
    const std::string* track = nullptr;
};

template <class F>
Nearest NearestTrack(const std::vector<const TrackBakeData*>& bakes, F measure) {
    Nearest nearest;
    for (const TrackBakeData* bake : bakes)
        for (const std::vector<glm::vec2>& line : bake->colliders)
            for (std::size_t i = 0; i + 1 < line.size(); ++i) {
                const float d = measure(line[i], line[i + 1]);
                if (d >= nearest.distance) continue;
                nearest.distance = d;
                nearest.track = &bake->track;
            }
    return nearest;
}

// The bar as it stands pushed in: from the tip along the pin's angle to its grip.
PlanarDistance::Bar BarOf(const PinData& pin) {
    const float radians = glm::radians(pin.angle);
    return {pin.position, {std::cos(radians), std::sin(radians)}, pin.length, LevelTemplateBuilder::kPinThickness * 0.5f};
}

void CheckPin(const PinData& pin, const std::string& path, const std::vector<const TrackBakeData*>& bakes,
              std::vector<LevelFileProblem>& problems) {
    const PlanarDistance::Bar bar = BarOf(pin);
    const Nearest nearest =
        NearestTrack(bakes, [&](glm::vec2 a, glm::vec2 b) { return PlanarDistance::SegmentToBar(a, b, bar); });
    if (nearest.distance <= LevelPlacementCheck::kPinReach) return;
    const std::string why = nearest.track ? "its bar comes no closer than " + Distance(nearest.distance) +
                                                " to a track (track '" + *nearest.track + "'; at most " +
                                                Distance(LevelPlacementCheck::kPinReach) + " counts as touching)"
                                          : std::string("the level has no track");
    problems.push_back({path, "pin '" + pin.name + "' touches no track, so it holds nothing back: " + why});
}

void CheckBall(const PlacedBallData& ball, const std::string& path, const std::vector<const TrackBakeData*>& bakes,
               std::vector<LevelFileProblem>& problems) {
    const Nearest nearest = NearestTrack(
        bakes, [&](glm::vec2 a, glm::vec2 b) { return PlanarDistance::PointToSegment(ball.position, a, b); });
    const float radius = LevelValidator::kBallRadius;
    if (!nearest.track || nearest.distance >= radius - LevelPlacementCheck::kWallSlack) return;
    problems.push_back({path, "ball '" + ball.name + "' sits inside track '" + *nearest.track + "': its centre is " +
                                  Distance(nearest.distance) + " from the track's collider, less than its radius " +
                                  Distance(radius) + " (resting on it is fine)"});
}

}  // namespace

std::vector<LevelFileProblem> LevelPlacementCheck::Check(const LevelData& level, const std::vector<const TrackBakeData*>& bakes) {
    std::vector<LevelFileProblem> problems;
    for (std::size_t i = 0; i < level.balls.size(); ++i)
        CheckBall(level.balls[i], LevelJsonReader::Child("/balls", i) + "/position", bakes, problems);
    for (std::size_t i = 0; i < level.pins.size(); ++i)
        CheckPin(level.pins[i], LevelJsonReader::Child("/pins", i) + "/position", bakes, problems);
    return problems;
}

}  // namespace tavimo
