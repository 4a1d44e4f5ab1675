#pragma once
#include "engine/core/GameObject.h"

namespace tavimo::test {

// Gives `root` what the game's ball template has and tests need: a body, a circle of radius
// 0.25, a Ball, and a mesh renderer on a child.
void BuildTestBall(engine::GameObject& root);

}  // namespace tavimo::test
