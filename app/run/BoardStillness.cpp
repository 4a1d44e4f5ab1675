/*
 * Reports rest only after it has lasted: Update asks IsStill about the level it is given and keeps
 * in stillSince_ the time the current rest began, a negative value meaning that none is under way.
 */
#include "app/run/BoardStillness.h"

#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Ball/BallsSpawner.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/Pin/Pin.h"

namespace tavimo {

bool BoardStillness::Update(const Level* level, double now) {
    if (!level || !IsStill(*level)) {
        stillSince_ = -1.0;
        return false;
    }
    if (stillSince_ < 0.0) stillSince_ = now;
    // A board still from 4.0 passes at 5.0; the 1e-9 keeps a rounding error in the times from
    // costing one more frame.
    return now - stillSince_ + 1e-9 >= kHold;
}

bool BoardStillness::IsStill(const Level& level) {
    if (!Level::AreAllBallsStopped()) return false;
    for (const engine::Ref<Ball>& ref : BallsManager::Instance().GetBalls()) {
        const Ball* ball = ref.Get();
        if (!ball) continue;
        const BallState state = ball->GetCurBallState();
        const bool settled = state == BallState::InBoard || state == BallState::IdleInHand;
        // One ball in another state, or still spawning, is enough to restart the hold.
        if (!settled || ball->IsSpawning()) return false;
    }
    // A pulled pin goes back in once the balls stop, and lets its dropper's next batch go.
    for (const engine::Ref<Pin>& ref : level.AllPins) {
        const Pin* pin = ref.Get();
        const BallsSpawner* spawner = pin ? pin->CurBallsSpawner.Get() : nullptr;
        if (spawner && spawner->HasPendingSpawns() && pin->GetCurPinState() == PinState::PulledOut) return false;
    }
    return true;
}

}  // namespace tavimo
