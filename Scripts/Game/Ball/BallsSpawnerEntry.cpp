/*
 * Tints a preview tile's sprite, doing nothing when none is set.
 */
#include "Scripts/Game/Ball/BallsSpawnerEntry.h"

namespace tavimo {

void BallsSpawnerEntry::ApplyCol(const engine::Color& col) {
    if (engine::SpriteRenderer* sprite = CurSpriteRenderer.Get()) sprite->color = col;
}

}  // namespace tavimo
