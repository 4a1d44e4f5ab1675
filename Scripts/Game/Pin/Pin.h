#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tavimo {

class BallsSpawner;

// A pin of the board. This is the part the level needs: the dropper it holds back and the
// two calls the level makes; pulling, pushing and releasing balls come with tap input.
class Pin : public engine::Behaviour {
public:
    engine::Ref<BallsSpawner> CurBallsSpawner;

    // Called every frame by the level with the result of its rest test.
    virtual void UpdateLogic(bool /*allBallsStopped*/) {}
    // Pushes the pin back in (the level does it to every pin when it is won).
    virtual void TriggerPush() {}
};

}  // namespace tavimo
