#pragma once
#include <vector>

#include "Scripts/Framework/QuelmSingleton.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Ball/BodiesMotion.h"

namespace tavimo {

class Ball;
class BallsGroup;
class Level;

// The link between the board and the tray: every frame of play it freezes the balls that
// have dropped to the stop line and offers the tray each group whose balls are all frozen.
// A group goes whole or not at all; a refused group is simply offered again next frame.
class BallsCollectManager : public QuelmSingleton<BallsCollectManager> {
public:
    // A new level: whatever was known of the last board is forgotten.
    void SetUp() { clearBoard_ = {}; }
    // Every ball of the group is frozen; an empty group is ready too.
    static bool IsGroupReadyToCollect(const BallsGroup& group);

    void Update() override;

private:
    // A board on which no unfrozen ball was at or below the line stays so while no body has
    // moved, joined or left, the registry lists the same balls and the line is where it
    // was: a ball on the board moves only with its body, and one frozen since never thaws.
    struct ClearBoard {
        BodiesMotion motion;
        BallsManager::ListStamp balls;
        const Level* level = nullptr;
        float stopY = 0.0f;
    };

    static bool IsInPlay();
    bool IsKnownClear(const Level& level) const;
    // Returns whether every unfrozen ball was above the line.
    static bool FreezeBallsAtOrBelow(float stopY);
    void OfferReadyGroups();

    ClearBoard clearBoard_;
    std::vector<Ball*> offered_;  // reused, so offering allocates nothing
};

}  // namespace tavimo
