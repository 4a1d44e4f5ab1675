/*
 * Holds the geometry of one block and of the boxes used to keep blocks apart. Moved and Mirrored
 * return changed copies and leave the block itself alone; both must carry every part that has a
 * position, or tracks, balls, pin and dropper would come apart. Body and PullLane are worked out
 * from those positions at each call, so nothing needs updating after a move.
 */
#include "tools/levels/generate/BuildingBlock.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "Scripts/Game/LevelFiles/LevelPlacementCheck.h"
#include "Scripts/Game/LevelFiles/LevelTemplateBuilder.h"
#include "Scripts/Game/LevelFiles/LevelValidator.h"

namespace tavimo {
namespace {

// A pulled pin slides 1.4 times its length towards its grip.
constexpr double kPullTravel = 1.4;
// The band a pulled bar sweeps, either side of its line.
constexpr double kLaneHalfWidth = 0.3;
// Release rows lay their balls this far apart.
constexpr double kReleaseSpacing = 0.35;

glm::dvec2 MirrorPoint(glm::dvec2 p) { return {-p.x, p.y}; }

}  // namespace

// The comparisons are strict, so boxes whose edges just touch do not overlap at gap 0. With a gap
// of 0.35, boxes side by side and 0.3 apart do.
bool BoardBox::Overlaps(const BoardBox& other, double gap) const {
    return left < other.right + gap && other.left < right + gap && bottom < other.top + gap && other.bottom < top + gap;
}

void BoardBox::Take(glm::dvec2 point, double radius) {
    left = std::min(left, point.x - radius);
    right = std::max(right, point.x + radius);
    bottom = std::min(bottom, point.y - radius);
    top = std::max(top, point.y + radius);
}

BoardBox BoardBox::Around(glm::dvec2 point, double radius) {
    return {point.x - radius, point.y - radius, point.x + radius, point.y + radius};
}

glm::dvec2 BlockPin::Direction() const {
    const double radians = glm::radians(angle);
    return {std::cos(radians), std::sin(radians)};
}

glm::dvec2 BlockPin::RingCentre() const {
    return tip + Direction() * (length + static_cast<double>(LevelTemplateBuilder::kGripReach));
}

BuildingBlock BuildingBlock::Moved(glm::dvec2 by) const {
    BuildingBlock moved = *this;
    for (BlockTrack& track : moved.tracks)
        for (glm::dvec2& p : track.points) p += by;
    for (glm::dvec2& spot : moved.ballSpots) spot += by;
    if (moved.pin) moved.pin->tip += by;
    if (moved.dropper) moved.dropper->position += by;
    return moved;
}

BuildingBlock BuildingBlock::Mirrored() const {
    BuildingBlock mirrored = *this;
    for (BlockTrack& track : mirrored.tracks) {
        // The points keep their order, so a ramp still pushes towards its mirrored end.
        for (glm::dvec2& p : track.points) p = MirrorPoint(p);
    }
    for (glm::dvec2& spot : mirrored.ballSpots) spot = MirrorPoint(spot);
    if (mirrored.pin) {
        mirrored.pin->tip = MirrorPoint(mirrored.pin->tip);
        // Mirroring turns an angle into 180 less itself, kept from going negative: 0 becomes 180,
        // 90 stays, and 270 gives -90 and so 270 again.
        const double angle = 180.0 - mirrored.pin->angle;
        mirrored.pin->angle = angle < 0.0 ? angle + 360.0 : angle;
    }
    if (mirrored.dropper) mirrored.dropper->position = MirrorPoint(mirrored.dropper->position);
    // Both tests read this block's anchor, not the copy's, or the second would undo the first.
    if (anchor == Anchor::LeftSide) mirrored.anchor = Anchor::RightSide;
    if (anchor == Anchor::RightSide) mirrored.anchor = Anchor::LeftSide;
    return mirrored;
}

BoardBox BuildingBlock::Body() const {
    // Starts from a point of the block, as a box begun at the origin would stretch from there to
    // wherever the block was moved. The first track must therefore have a point.
    const glm::dvec2 first = !tracks.empty() ? tracks.front().points.front() : pin ? pin->tip : glm::dvec2(0.0);
    BoardBox box = BoardBox::Around(first, 0.0);
    // The strip of a track is 0.2 wide.
    for (const BlockTrack& track : tracks)
        for (const glm::dvec2& p : track.points) box.Take(p, 0.1);
    for (int i = 0; i < balls; ++i) box.Take(ballSpots[static_cast<std::size_t>(i)], LevelValidator::kBallRadius);
    if (pin) {
        box.Take(pin->tip, 0.1);
        box.Take(pin->RingCentre(), LevelPlacementCheck::kRingRadius);
    }
    if (dropper) {
        const double half = (dropper->ballsPerRelease - 1) * kReleaseSpacing / 2.0;
        box.Take(dropper->position + glm::dvec2(-half, 0.0), LevelValidator::kBallRadius);
        box.Take(dropper->position + glm::dvec2(half, 0.0), LevelValidator::kBallRadius);
    }
    return box;
}

std::optional<BoardBox> BuildingBlock::PullLane() const {
    if (!pin) return std::nullopt;
    BoardBox lane = BoardBox::Around(pin->tip, kLaneHalfWidth);
    // A pin 3 long sweeps 3 * 2.4 = 7.2 from its tip. The lane is an upright box, so for a slanted
    // pin it covers more than the bar does.
    lane.Take(pin->tip + pin->Direction() * (pin->length * (1.0 + kPullTravel)), kLaneHalfWidth);
    return lane;
}

// Three batches with one laid at the start give 3 - 1 + 1 = 3 taps, and 4 when none is.
int BuildingBlock::Taps() const {
    if (!pin) return 0;
    if (!dropper) return 1;
    // Each pull lets one batch go; a batch laid at the start needs none to come.
    return dropper->releases - (dropper->spawnOnStart ? 1 : 0) + 1;
}

}  // namespace tavimo
