#pragma once
#include "engine/render/Color.h"

namespace engine {

enum class SpriteShape { Rectangle, RoundedRect, Ellipse, Frame };

// How a named sprite is drawn: the game's sprites are shapes, not pictures, so a name
// stands for a shape, its corner rounding (a fraction of the shorter side) and a tint.
struct SpriteLook {
    SpriteShape shape = SpriteShape::Rectangle;
    float cornerRadius = 0.0f;
    Color tint = Color::White();
};

}  // namespace engine
