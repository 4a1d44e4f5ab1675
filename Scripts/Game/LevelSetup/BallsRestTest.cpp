#include "Scripts/Game/LevelSetup/BallsRestTest.h"

#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/LevelSetup/Level.h"

namespace tavimo {

bool BallsRestTest::AllStopped(const engine::GameObject& level) {
    const BodiesMotion now = BodiesMotion::Of(level);
    if (stopped_ && now.SameAs(motion_) && ListsTheSameBalls()) return true;
    stopped_ = Level::AreAllBallsStopped();
    motion_ = now;
    if (stopped_) RememberBalls();
    return stopped_;
}

bool BallsRestTest::ListsTheSameBalls() const {
    const std::vector<engine::Ref<Ball>>& balls = BallsManager::Instance().GetBalls();
    if (balls.size() != balls_.size()) return false;
    for (std::size_t i = 0; i < balls.size(); ++i)
        if (balls[i].Get() != balls_[i]) return false;
    return true;
}

void BallsRestTest::RememberBalls() {
    balls_.clear();
    for (const engine::Ref<Ball>& ball : BallsManager::Instance().GetBalls()) balls_.push_back(ball.Get());
}

}  // namespace tavimo
