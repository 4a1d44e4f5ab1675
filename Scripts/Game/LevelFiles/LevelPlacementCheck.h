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
//
// Everything a player must see at rest also lies inside the view the camera always keeps
// (Constants.CameraMinFrustumWidth wide around the origin): on a 9:22 phone that width is
// all the screen shows, so a pin's ring past it is cut by the screen's side, where phones
// also put their back gesture. Vertically it lies between the tray and the top bar's lower
// edge where that edge reaches lowest: on a notched phone, whose safe area moves the bar
// down by its notch. Both keep kViewMargin clear. So does the hint hand over its whole
// animation, on every screen shape (HintHandPath). A level that reaches out is refused:
// a player cannot pull a pin whose ring is off the screen, nor see a dropper under the bar.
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

    // How far inside the view's edges everything keeps: about four CSS pixels on a 390-wide
    // phone, so a ring is never drawn touching the screen's side.
    static constexpr float kViewMargin = 0.1f;
    // The pin grip's ring with its edge, as the game draws it.
    static constexpr float kRingRadius = 0.31f;
    // The tray's top edge (its frame is centred at y = -10 and 1.35 tall).
    static constexpr float kTrayTop = -9.325f;
    // The top bar's lower edge where it reaches lowest: on a 393 x 852-point phone at three
    // pixels a point (1179 x 2556) whose island takes the top 59 points. The bar is 140 of
    // the canvas's 2120 units of height below the safe area's top, which lies 147 units below
    // the screen's, of the 24 world units the view shows there, centred 0.5 above the origin:
    // 12.5 - 24 x 287 / 2120 = 9.2533, rounded down. A phone whose home indicator makes the
    // camera back off sees the bar higher on the board, never lower.
    static constexpr float kTopBarBottom = 9.25f;

    // `bakes`: the tracks' colliders, in level space, as a fresh bake makes them.
    static std::vector<LevelFileProblem> Check(const LevelData& level, const std::vector<const TrackBakeData*>& bakes);
    // The pins with their rings, the placed balls and the droppers' release rows with their
    // count badges against the view; one problem per shape that reaches out of it.
    static std::vector<LevelFileProblem> CheckInView(const LevelData& level);
    // The hint hand of every pin that may show it, pressed at the pin's end and at the end
    // of its drag, against the view on each of HintHandPath::kScreens; one problem per pin.
    static std::vector<LevelFileProblem> CheckHintInView(const LevelData& level);
};

}  // namespace tavimo
