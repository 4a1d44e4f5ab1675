#pragma once
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace tavimo {

// The shapes and tints behind the game's sprite names (tray slots, pins, dropper tiles,
// buttons, the settings toggles, the hint's hand, the ball symbols), registered with the
// engine once before the first frame.
class GameLooks {
public:
    static void Register();
    // A child of `parent` showing `sprite` at `size`, `z` behind the parent (negative: in front).
    static engine::SpriteRenderer& AddSprite(engine::GameObject& parent, const char* name, const char* sprite, glm::vec2 size,
                                             float z = 0.0f);

private:
    static void RegisterBoard();
    static void RegisterSymbols();
};

}  // namespace tavimo
