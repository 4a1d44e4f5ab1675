/*
 * Finds places for a set of blocks by drawing offsets and keeping the first that fits. Place runs
 * whole layouts, Lay adds one block at a time, and Fits tests it against those already laid, so an
 * earlier block is never shifted to make room for a later one. A failed layout is dropped whole,
 * and the next starts from an empty board with fresh draws.
 */
#include "tools/levels/generate/BlockPlacer.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "tools/levels/generate/PinSpacingCheck.h"

namespace tavimo {
namespace {

// The highest and lowest x of a block's tracks: a ledge's high end meets the side wall.
double TrackExtreme(const BuildingBlock& block, bool right) {
    double extreme = right ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    for (const BlockTrack& track : block.tracks)
        for (const glm::dvec2& p : track.points) extreme = right ? std::max(extreme, p.x) : std::min(extreme, p.x);
    return extreme;
}

bool Inside(const BoardBox& box) {
    return box.left >= BlockPlacer::kLeft && box.right <= BlockPlacer::kRight && box.bottom >= BlockPlacer::kBottom &&
           box.top <= BlockPlacer::kTop;
}

// The file rounds what the check then measures: a little more than a fingertip is asked.
bool ApartEnough(const BlockPin& a, const BlockPin& b) {
    const auto at = [](glm::dvec2 p) { return glm::vec2(static_cast<float>(p.x), static_cast<float>(p.y)); };
    return PinSpacingCheck::Apart(at(a.tip), at(a.RingCentre()), at(b.tip), at(b.RingCentre())) >=
           PinSpacingCheck::Spacing() + 0.02f;
}

}  // namespace

// Changes `blocks` only on success, so the caller keeps the unplaced set after a failure. `why`
// holds the reason of the last layout that failed, and may hold one even when a later layout
// succeeded.
bool BlockPlacer::Place(std::vector<BuildingBlock>& blocks, std::string& why) {
    for (int layout = 0; layout < kLayouts; ++layout) {
        std::vector<BuildingBlock> placed;
        if (!Lay(blocks, placed, why)) continue;
        // The least span is 0.75 * 10.8 = 8.1; a tighter layout is thrown away even though its
        // blocks fit.
        if (const double span = Span(placed); span < kWidthShare * kViewWidth) {
            why = "the blocks span " + std::to_string(span).substr(0, 4) + " of the view's width";
            continue;
        }
        blocks = std::move(placed);
        return true;
    }
    return false;
}

bool BlockPlacer::Lay(const std::vector<BuildingBlock>& blocks, std::vector<BuildingBlock>& placed, std::string& why) {
    for (const BuildingBlock& block : blocks) {
        bool found = false;
        for (int attempt = 0; attempt < kTriesPerBlock && !found; ++attempt) {
            const BuildingBlock moved = block.Moved(DrawOffset(block));
            if (!Fits(moved, placed)) continue;
            placed.push_back(moved);
            found = true;
        }
        // A block that only steers balls is left out where it finds no room.
        if (!found && block.pin) {
            // The number is the blocks laid so far plus one, so a steering block left out earlier
            // is not counted.
            why = "no room for the " + BlockIdeas::Name(block.idea) + " block " + std::to_string(placed.size() + 1);
            return false;
        }
    }
    return true;
}

glm::dvec2 BlockPlacer::DrawOffset(const BuildingBlock& block) {
    const BoardBox body = block.Body();
    const double y = draw_.Between(kBottom - body.bottom, kTop - body.top);
    // An anchored block has no free x: a ledge whose high end is at 2.4 moves by 2.6, which puts
    // that end on the wall line at 5.0.
    if (block.anchor == BuildingBlock::Anchor::RightSide) return {kSideWall - TrackExtreme(block, true), y};
    if (block.anchor == BuildingBlock::Anchor::LeftSide) return {-kSideWall - TrackExtreme(block, false), y};
    return {draw_.Between(kLeft - body.left, kRight - body.right), y};
}

bool BlockPlacer::Fits(const BuildingBlock& block, const std::vector<BuildingBlock>& placed) const {
    const BoardBox body = block.Body();
    if (!Inside(body)) return false;
    const std::optional<BoardBox> lane = block.PullLane();
    for (const BuildingBlock& other : placed) {
        const BoardBox otherBody = other.Body();
        if (body.Overlaps(otherBody, kGap)) return false;
        // Lanes are tested against bodies both ways, since either pin may sweep over the other
        // block. Two lanes may cross each other, and a lane may run outside the limits that hold
        // the body.
        if (lane && lane->Overlaps(otherBody, 0.0)) return false;
        if (const std::optional<BoardBox> otherLane = other.PullLane(); otherLane && otherLane->Overlaps(body, 0.0))
            return false;
        if (block.pin && other.pin && !ApartEnough(*block.pin, *other.pin)) return false;
    }
    return true;
}

// With nothing to measure the infinities remain, and the last line then gives 0. Rings count by
// their centre, not their rim.
double BlockPlacer::Span(const std::vector<BuildingBlock>& blocks) {
    double left = std::numeric_limits<double>::infinity(), right = -left;
    const auto take = [&](glm::dvec2 p) { left = std::min(left, p.x), right = std::max(right, p.x); };
    for (const BuildingBlock& block : blocks) {
        for (const BlockTrack& track : block.tracks)
            for (const glm::dvec2& p : track.points) take(p);
        for (int i = 0; i < block.balls; ++i) take(block.ballSpots[static_cast<std::size_t>(i)]);
        if (block.pin) take(block.pin->RingCentre());
    }
    return right > left ? right - left : 0.0;
}

}  // namespace tavimo
