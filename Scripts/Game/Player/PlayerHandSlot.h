#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tavimo {

class Ball;

// One slot of the tray. While a ball is in the slot its object is a child of the slot's, so
// the slot's pulse and wobble carry the ball along.
class PlayerHandSlot : public engine::Behaviour {
public:
    engine::Ref<Ball> CurBall;

    // Takes the ball, reparents it keeping its world position and starts its move to the
    // slot's centre; only a ball coming from the board (moveToHand) pulses the slot on arrival.
    void PerformMoveToSpot(Ball* ball, bool moveToHand);
    void ClearCurBall();
    Ball* GetCurBall() const { return CurBall.Get(); }
    bool IsEmpty() const { return !CurBall; }
    void SetUp() {}

    void PlaySpotCollectEffect();
    void PlaySpotClearEffect();
};

}  // namespace tavimo
