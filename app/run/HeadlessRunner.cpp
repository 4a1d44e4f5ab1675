/*
 * Drives one GameSession from Start to Finish in equal steps of 1/fps game seconds, 0.02 at 50
 * fps.
 */
#include "app/run/HeadlessRunner.h"

#include "app/run/GameSession.h"

namespace tavimo {

int HeadlessRunner::Run() {
    GameSession session(options_);
    session.Start();
    const float dt = 1.0f / static_cast<float>(options_.fps);
    while (!session.IsDone()) session.Step(dt);
    return session.Finish();
}

}  // namespace tavimo
