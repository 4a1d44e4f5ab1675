#pragma once
#include <memory>

#include <glm/vec2.hpp>

#include "app/run/GameSession.h"
#include "tests/support/TempDir.h"

namespace tavimo::test {

// The game run headless on a screen of `size` pixels with its data in `dir`, started and
// stepped until the first level is in play.
std::unique_ptr<GameSession> StartShapedSession(TempDir& dir, glm::ivec2 size);

}  // namespace tavimo::test
