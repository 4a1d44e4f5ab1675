#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "tools/levels/generate/BlockIdea.h"

namespace tavimo {

// A rectangle of the board, in world units.
struct BoardBox {
    double left = 0.0, bottom = 0.0, right = 0.0, top = 0.0;

    bool Overlaps(const BoardBox& other, double gap) const;
    BoardBox Grown(double by) const { return {left - by, bottom - by, right + by, top + by}; }
    void Take(glm::dvec2 point, double radius);
    static BoardBox Around(glm::dvec2 point, double radius);
};

struct BlockTrack {
    std::string part;  // the track's name after the block's: "LeftWall"
    std::vector<glm::dvec2> points;
    bool closed = false;
    double spacing = 0.5;
    std::string ramp;  // "Forward" or "Reverse" for a slide ramp; empty for a plain track
};

// A pin as the level file says it: its tip, the angle from the tip to the grip, its length.
struct BlockPin {
    glm::dvec2 tip{0.0};
    double angle = 0.0;
    double length = 3.0;

    glm::dvec2 Direction() const;
    // Where the grip's ring sits (PinTouchArea::RingCentre of the pin the file makes).
    glm::dvec2 RingCentre() const;
};

struct BlockDropper {
    glm::dvec2 position{0.0};
    int releases = 2;
    int ballsPerRelease = 3;
    bool spawnOnStart = true;
};

// One building block of a generated level, in level space: its tracks, the spots its balls
// start on (the lowest first), the pin that holds them and, for a dropper, the dropper that
// feeds it. A passing block (a ring, a zigzag, a ramp) has neither balls nor pin.
struct BuildingBlock {
    BlockIdea idea = BlockIdea::Cup;
    std::vector<BlockTrack> tracks;
    std::vector<glm::dvec2> ballSpots;
    int balls = 0;  // how many of the spots are filled, from the first
    std::optional<BlockPin> pin;
    std::optional<BlockDropper> dropper;
    // A ledge hangs from a side wall of the board and keeps its high end there.
    enum class Anchor { None, LeftSide, RightSide } anchor = Anchor::None;

    BuildingBlock Moved(glm::dvec2 by) const;
    // Its mirror image across x = 0 (a ledge then hangs from the other side).
    BuildingBlock Mirrored() const;
    // Everything drawn: tracks, balls, the pin with its ring, the dropper's release row.
    BoardBox Body() const;
    // Where the pin's bar sweeps when it is pulled, which nothing else may stand in; empty
    // without a pin.
    std::optional<BoardBox> PullLane() const;
    // Taps one whole order spends on the block's pin: one, or one per batch of its dropper.
    int Taps() const;
};

}  // namespace tavimo
