/*
 * Takes both snapshots before the test and stores them with its answer, so the next call can
 * compare against the state that answer was made from.
 */
#include "Scripts/Game/LevelSetup/BallsRestTest.h"

#include "Scripts/Game/LevelSetup/Level.h"

namespace tavimo {

bool BallsRestTest::AllStopped(const engine::GameObject& level) {
    const BodiesMotion now = BodiesMotion::Of(level);
    const BallsManager::ListStamp balls = BallsManager::Instance().GetListStamp();
    if (stopped_ && now.SameAs(motion_) && balls == balls_) return true;
    stopped_ = Level::AreAllBallsStopped();
    motion_ = now;
    balls_ = balls;
    return stopped_;
}

}  // namespace tavimo
