#pragma once
#include <vector>

#include "Scripts/Game/LevelFiles/LevelData.h"
#include "Scripts/Game/LevelFiles/LevelFileProblem.h"

namespace tavimo {

// Where the pins and the placed balls sit against the tracks' colliders. A pin must rest
// on a track: one that touches none holds nothing back, and pulling it changes nothing but
// the count of taps. A placed ball must not start inside a wall: the physics would push it
// out on the first steps, wherever the wall lets it go, and the level would not start as
// drawn. Resting on a wall is fine.
class LevelPlacementCheck {
public:
    LevelPlacementCheck() = delete;

    // The widest gap left between a pin's bar and a track that still counts as touching:
    // the bar's own thickness. The shipped funnels close 0.075 under their walls' ends and
    // the snails 0.1 off their outer line; no ball passes a gap that narrow.
    static constexpr float kPinReach = 0.15f;
    // How far a placed ball may reach into a collider and still count as resting on it:
    // the slack of a position typed by hand.
    static constexpr float kWallSlack = 0.02f;

    // `bakes`: the tracks' colliders, in level space, as a fresh bake makes them.
    static std::vector<LevelFileProblem> Check(const LevelData& level, const std::vector<const TrackBakeData*>& bakes);
};

}  // namespace tavimo
