#pragma once
#include "Scripts/Framework/QuelmSingleton.h"

namespace tavimo {

class BallsGroup;

// The link between the board and the tray: every frame of play it freezes the balls that
// have dropped to the stop line and offers the tray each group whose balls are all frozen.
// A group goes whole or not at all; a refused group is simply offered again next frame.
class BallsCollectManager : public QuelmSingleton<BallsCollectManager> {
public:
    // Nothing to prepare: the collector keeps no state between frames.
    void SetUp() {}
    // Every ball of the group is frozen; an empty group is ready too.
    static bool IsGroupReadyToCollect(const BallsGroup& group);

    void Update() override;

private:
    static bool IsInPlay();
    static void FreezeBallsAtOrBelow(float stopY);
    static void OfferReadyGroups();
};

}  // namespace tavimo
