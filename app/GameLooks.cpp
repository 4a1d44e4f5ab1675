#include "app/GameLooks.h"

#include "engine/render/SpriteLibrary.h"

namespace tavimo {
namespace {

using engine::SpriteLook;
using engine::SpriteShape;

// A switched-off toggle keeps its shape and loses its colour.
const engine::Color kOff{0.45f, 0.47f, 0.55f, 1.0f};
const engine::Color kOn = engine::Color::White();

}  // namespace

void GameLooks::Register() {
    engine::SpriteLibrary::Register("slot", {SpriteShape::Frame, 0.22f, {0.93f, 0.90f, 0.80f, 1.0f}});
    engine::SpriteLibrary::Register("pin", {SpriteShape::RoundedRect, 0.5f, engine::Color::White()});
    engine::SpriteLibrary::Register("tile", {SpriteShape::RoundedRect, 0.3f, engine::Color::White()});
    engine::SpriteLibrary::Register("bar", {SpriteShape::Rectangle, 0.0f, {0.30f, 0.33f, 0.42f, 1.0f}});
    engine::SpriteLibrary::Register("bar-cap-left", {SpriteShape::Ellipse, 0.5f, {0.30f, 0.33f, 0.42f, 1.0f}});
    engine::SpriteLibrary::Register("bar-cap-right", {SpriteShape::Ellipse, 0.5f, {0.30f, 0.33f, 0.42f, 1.0f}});
    engine::SpriteLibrary::Register("button", {SpriteShape::RoundedRect, 0.3f, engine::Color::White()});
    engine::SpriteLibrary::Register("panel", {SpriteShape::RoundedRect, 0.06f, engine::Color::White()});
    engine::SpriteLibrary::Register("goal-ball", {SpriteShape::Ellipse, 0.5f, engine::Color::White()});
    engine::SpriteLibrary::Register("glow", {SpriteShape::Ellipse, 0.5f, engine::Color::White()});
    engine::SpriteLibrary::Register("tick", {SpriteShape::RoundedRect, 0.3f, engine::Color::White()});
    for (const char* name : {"music", "sound", "vibrate", "symbols"}) {
        engine::SpriteLibrary::Register(std::string(name) + "-on", {SpriteShape::RoundedRect, 0.3f, kOn});
        engine::SpriteLibrary::Register(std::string(name) + "-off", {SpriteShape::RoundedRect, 0.3f, kOff});
    }
}

}  // namespace tavimo
