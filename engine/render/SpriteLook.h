#pragma once
#include "engine/render/Color.h"

namespace engine {

// The symbols (triangle … dot) and the hand are drawn inside the sprite's rectangle: the
// symbols in a centred square of its shorter side, the hand filling it.
enum class SpriteShape { Rectangle, RoundedRect, Ellipse, Frame, Triangle, Diamond, Star, Cross, Ring, Bar, Dot, Hand };

// How a named sprite is drawn: the game's sprites are shapes, not pictures, so a name
// stands for a shape, its corner rounding (a fraction of the shorter side) and a tint.
struct SpriteLook {
    SpriteShape shape = SpriteShape::Rectangle;
    float cornerRadius = 0.0f;
    Color tint = Color::White();
};

// The number the shape shaders know a shape by: both rectangles are 0, the rest follow in order.
inline int ShapeKind(SpriteShape shape) { return shape == SpriteShape::Rectangle ? 0 : static_cast<int>(shape) - 1; }

}  // namespace engine
