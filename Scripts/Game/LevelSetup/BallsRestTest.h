#pragma once
#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Ball/BodiesMotion.h"

namespace engine {
class GameObject;
}

namespace tavimo {

// The level's rest test with a memory. A "stopped" answer stands while no body of the
// physics world has moved, changed speed, joined or left and the registry lists the same
// balls: a ball can start moving only through its body, and one frozen since (for good)
// only leaves the test. Any other answer is worked out again.
class BallsRestTest {
public:
    // Level::AreAllBallsStopped, as seen from `level`'s scene.
    bool AllStopped(const engine::GameObject& level);

private:
    BodiesMotion motion_;
    BallsManager::ListStamp balls_;
    bool stopped_ = false;
};

}  // namespace tavimo
