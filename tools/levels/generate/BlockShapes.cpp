#include "tools/levels/generate/BlockShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include <glm/geometric.hpp>

namespace tavimo {
namespace {

using glm::dvec2;

// Balls on a floor: rows 0.5 apart from 0.35 above it, each row one ball narrower and set
// half a step in, so the spots hold the group as it settles.
void Rows(BuildingBlock& block, int firstRow, double step) {
    for (int row = 0, count = firstRow; count > 0; ++row, --count)
        for (int i = 0; i < count; ++i) block.ballSpots.push_back({(i - (count - 1) / 2.0) * step, 0.35 + 0.48 * row});
}

BlockTrack Line(std::string part, std::vector<dvec2> points, double spacing = 0.5) {
    BlockTrack track;
    track.part = std::move(part);
    track.points = std::move(points);
    track.spacing = spacing;
    return track;
}

void Fill(BuildingBlock& block, GeneratorDraw& draw) {
    const int room = std::min(BlockShapes::kMostBalls, static_cast<int>(block.ballSpots.size()));
    block.balls = draw.Whole(BlockShapes::kFewestBalls, room);
}

// The pin under a floor `width` wide: its tip 0.2 past the right wall, its grip reaching
// 1.1 past the left one, so that a pull slides it clear.
BlockPin FloorPin(double width) { return {{width / 2.0 + 0.2, -0.15}, 180.0, width + 1.3}; }

BuildingBlock Cup(GeneratorDraw& draw) {
    BuildingBlock cup;
    cup.idea = BlockIdea::Cup;
    const double w = draw.Between(1.7, 2.8);
    cup.tracks = {Line("LeftWall", {{-w / 2 - 0.45, 1.5}, {-w / 2, 0.0}}),
                  Line("RightWall", {{w / 2, 0.0}, {w / 2 + 0.45, 1.5}})};
    Rows(cup, static_cast<int>(std::floor((w - 0.6) / 0.55)) + 1, 0.55);
    Fill(cup, draw);
    cup.pin = FloorPin(w);
    return cup;
}

BuildingBlock Funnel(GeneratorDraw& draw) {
    BuildingBlock funnel;
    funnel.idea = BlockIdea::Funnel;
    const double o = draw.Between(1.6, 2.0);
    funnel.tracks = {Line("LeftWall", {{-o / 2 - 1.4, 2.5}, {-o / 2, 0.0}}),
                     Line("RightWall", {{o / 2, 0.0}, {o / 2 + 1.4, 2.5}})};
    // Three, two and one: the funnel's walls open above its floor.
    const double step = 0.55 * o / 1.6;
    for (const dvec2 spot : std::array<dvec2, 6>{{{-1, 0.2}, {0, 0.2}, {1, 0.2}, {-0.55, 0.7}, {0.55, 0.7}, {0, 1.2}}})
        funnel.ballSpots.push_back({spot.x * step, spot.y});
    Fill(funnel, draw);
    funnel.pin = BlockPin{{-o / 2 - 0.2, -0.15}, 0.0, o + 2.0};
    return funnel;
}

// Hangs from the right side wall: a lip, then a slope down to the left ending at a post.
BuildingBlock Ledge(GeneratorDraw& draw) {
    BuildingBlock ledge;
    ledge.idea = BlockIdea::Ledge;
    ledge.anchor = BuildingBlock::Anchor::RightSide;
    const double run = draw.Between(2.4, 3.0);
    const double rise = run * draw.Between(0.3, 0.42);
    ledge.tracks = {Line("Shelf", {{run, rise + 0.8}, {run, rise}, {0.0, 0.0}})};
    const dvec2 up = glm::normalize(dvec2(run, rise));
    const dvec2 normal(-up.y, up.x);
    for (double along = 0.35; along + 0.35 <= run; along += 0.51) ledge.ballSpots.push_back(up * along + normal * 0.30);
    Fill(ledge, draw);
    ledge.pin = BlockPin{{0.15, -0.05}, 90.0, 1.4};
    return ledge;
}

// A closed box with a peaked roof: it keeps its own balls until its floor is pulled, and what
// falls on it rolls off to a side.
BuildingBlock Chamber(GeneratorDraw& draw) {
    BuildingBlock chamber;
    chamber.idea = BlockIdea::Chamber;
    const double w = draw.Between(2.0, 2.8);
    chamber.tracks = {Line("Shell", {{-w / 2, 0.0}, {-w / 2, 1.2}, {0.0, 1.65}, {w / 2, 1.2}, {w / 2, 0.0}})};
    Rows(chamber, std::min(4, static_cast<int>(std::floor((w - 0.75) / 0.52)) + 1), 0.52);
    chamber.ballSpots.resize(std::min<std::size_t>(chamber.ballSpots.size(), 6));
    Fill(chamber, draw);
    chamber.pin = FloorPin(w);
    return chamber;
}

// The shipped snail's coil and outer line, measured from its pin's tip.
BuildingBlock Snail(GeneratorDraw& draw) {
    static constexpr dvec2 kTip{-2.9, 1.88};
    static const std::vector<dvec2> kOuter = {{-3.9384, 3.0134}, {-3.7782, 2.7835}, {-3.5914, 2.5783},
                                              {-3.3816, 2.4007}, {-3.1528, 2.2532}, {-2.9091, 2.1378},
                                              {-2.6551, 2.0557}};
    static const std::vector<dvec2> kCoil = {
        {-1.3779, 2.1537}, {-1.096, 2.3038},  {-0.8461, 2.4957}, {-0.6343, 2.7231}, {-0.4653, 2.9788},
        {-0.3425, 3.2549}, {-0.2682, 3.5433}, {-0.2428, 3.8358}, {-0.2658, 4.1242}, {-0.3351, 4.4007},
        {-0.4474, 4.6579}, {-0.5984, 4.8895}, {-0.7827, 5.0897}, {-0.9942, 5.2541}, {-1.2262, 5.3791},
        {-1.4716, 5.4627}, {-1.7233, 5.5037}, {-1.974, 5.5025},  {-2.2168, 5.4606}, {-2.4452, 5.3803},
        {-2.6534, 5.2654}, {-2.8363, 5.1202}, {-2.9897, 4.9498}, {-3.1104, 4.7599}, {-3.1962, 4.5566},
        {-3.246, 4.3459},  {-3.2598, 4.1342}, {-3.2386, 3.9275}, {-3.1844, 3.7312}, {-3.1, 3.5506},
        {-2.9892, 3.3901}, {-2.8561, 3.2535}, {-2.7055, 3.1435}, {-2.5424, 3.0621}, {-2.3721, 3.0104},
        {-2.1998, 2.9885}, {-2.0305, 2.9956}, {-1.8689, 3.0302}, {-1.7195, 3.0898}, {-1.5858, 3.1716},
        {-1.471, 3.2719}};
    BuildingBlock snail;
    snail.idea = BlockIdea::Snail;
    BlockTrack outer = Line("Outer", {}, 0.2), coil = Line("Coil", {}, 0.2);
    for (const dvec2& p : kOuter) outer.points.push_back(p - kTip);
    for (const dvec2& p : kCoil) coil.points.push_back(p - kTip);
    snail.tracks = {outer, coil};
    snail.ballSpots = {dvec2(-2.4728, 2.5215) - kTip, dvec2(-2.0, 2.45) - kTip, dvec2(-1.5272, 2.5215) - kTip};
    Fill(snail, draw);
    snail.pin = BlockPin{{0.0, 0.0}, 0.0, 3.5};
    return snail;
}

// A small cup fed from above by a dropper whose batches of three come one pull at a time.
BuildingBlock Dropper(GeneratorDraw& draw) {
    BuildingBlock dropper;
    dropper.idea = BlockIdea::Dropper;
    const double w = 1.7;
    dropper.tracks = {Line("LeftWall", {{-w / 2 - 0.45, 1.5}, {-w / 2, 0.0}}),
                      Line("RightWall", {{w / 2, 0.0}, {w / 2 + 0.45, 1.5}})};
    dropper.pin = FloorPin(w);
    dropper.dropper = BlockDropper{{0.0, 4.0}, draw.Whole(2, 3), 3};
    return dropper;
}

// Two sloping plates, each with a lip at its high end: a ball rolls down the first, drops
// onto the second and leaves the other way.
BuildingBlock Zigzag(GeneratorDraw& draw) {
    BuildingBlock zigzag;
    zigzag.idea = BlockIdea::Zigzag;
    const double s = draw.Between(0.8, 1.0);
    zigzag.tracks = {Line("Upper", {{-2.5 * s, 2.6}, {-2.5 * s, 2.1}, {1.0 * s, 0.8}}),
                     Line("Lower", {{2.5 * s, 0.5}, {2.5 * s, 0.0}, {-1.0 * s, -1.3}})};
    return zigzag;
}

BuildingBlock Ring(GeneratorDraw& draw) {
    BuildingBlock ring;
    ring.idea = BlockIdea::Ring;
    const double r = draw.Between(0.45, 0.7);
    BlockTrack circle = Line("Ring", {}, 0.2);
    circle.closed = true;
    for (int i = 0; i < 16; ++i) {
        const double a = 2.0 * std::numbers::pi * i / 16.0;
        circle.points.push_back({std::round(r * std::cos(a) * 1e4) / 1e4, std::round(r * std::sin(a) * 1e4) / 1e4});
    }
    ring.tracks = {circle};
    return ring;
}

// A belt nearly level: most push downhill, some back up it.
BuildingBlock Ramp(GeneratorDraw& draw) {
    BuildingBlock ramp;
    ramp.idea = BlockIdea::Ramp;
    const double length = draw.Between(3.5, 5.0);
    const double drop = length * draw.Between(0.05, 0.15);
    ramp.tracks = {Line("Belt", {{length / 2, drop / 2}, {-length / 2, -drop / 2}}, 0.1)};
    ramp.tracks.front().ramp = draw.Chance(0.7) ? "Forward" : "Reverse";
    return ramp;
}

}  // namespace

BuildingBlock BlockShapes::Make(BlockIdea idea, GeneratorDraw& draw) {
    switch (idea) {
        case BlockIdea::Cup: return Cup(draw);
        case BlockIdea::Funnel: return Funnel(draw);
        case BlockIdea::Ledge: return Ledge(draw);
        case BlockIdea::Chamber: return Chamber(draw);
        case BlockIdea::Snail: return Snail(draw);
        case BlockIdea::Dropper: return Dropper(draw);
        case BlockIdea::Zigzag: return Zigzag(draw);
        case BlockIdea::Ring: return Ring(draw);
        case BlockIdea::Ramp: return Ramp(draw);
    }
    return Cup(draw);
}

}  // namespace tavimo
