#include "engine/tween/TweenManager.h"

namespace engine {
void TweenManager::Advance(float) {}
void TweenManager::KillAll(bool) {}
}  // namespace engine
