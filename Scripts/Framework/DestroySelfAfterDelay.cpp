/*
 * Start launches a routine that waits DelayTillDestroy seconds and then destroys the whole game
 * object, not just this component.
 */
#include "Scripts/Framework/DestroySelfAfterDelay.h"

#include "engine/core/GameObject.h"

namespace tavimo {

void DestroySelfAfterDelay::Start() { StartCoroutine(DestroyAfterDelay()); }

engine::Routine DestroySelfAfterDelay::DestroyAfterDelay() {
    co_await engine::WaitForSeconds{DelayTillDestroy};
    engine::Destroy(GetGameObject());
}

}  // namespace tavimo
