#include "app/look/GameLooks.h"

#include <utility>

#include "app/look/GameStyle.h"
#include "engine/render/SpriteLibrary.h"

namespace tavimo {
namespace {

using engine::SpriteLook;
using engine::SpriteShape;

}  // namespace

// The mark each ball type carries when symbols are on: dark on the ball, told apart by shape.
void GameLooks::RegisterSymbols() {
    const engine::Color mark{0.12f, 0.13f, 0.18f, 1.0f};
    const std::pair<const char*, SpriteShape> symbols[] = {
        {"symbol-dot", SpriteShape::Dot},   {"symbol-triangle", SpriteShape::Triangle}, {"symbol-square", SpriteShape::RoundedRect},
        {"symbol-diamond", SpriteShape::Diamond}, {"symbol-star", SpriteShape::Star},   {"symbol-cross", SpriteShape::Cross},
        {"symbol-ring", SpriteShape::Ring}, {"symbol-bar", SpriteShape::Bar},
    };
    for (const auto& [name, shape] : symbols) engine::SpriteLibrary::Register(name, {shape, 0.15f, mark});
}

// The board's pieces: the tray's bezel, body and wells, the pins' bar and pull ring, the
// droppers' holder (the same dark body as the tray's) and their tiles.
void GameLooks::RegisterBoard() {
    // A conveyor's gliding arrows, in the tracks' rim colour on their light face.
    engine::SpriteLibrary::Register("conveyor-arrow", {SpriteShape::Triangle, 0.0f, GameStyle::kTrackRim});
    engine::SpriteLibrary::Register("ball-rim", {SpriteShape::Ellipse, 0.5f, GameStyle::kBallRim});
    engine::SpriteLibrary::Register("tray-bezel", {SpriteShape::RoundedRect, 0.3f, GameStyle::kTrayBezel});
    engine::SpriteLibrary::Register("tray-body", {SpriteShape::RoundedRect, 0.26f, GameStyle::kTrayBody});
    engine::SpriteLibrary::Register("slot", {SpriteShape::RoundedRect, 0.28f, GameStyle::kTrayWell});
    engine::SpriteLibrary::Register("pin", {SpriteShape::RoundedRect, 0.5f, engine::Color::White()});
    engine::SpriteLibrary::Register("pin-grip", {SpriteShape::Ring, 0.0f, GameStyle::kAccent});
    engine::SpriteLibrary::Register("pin-grip-edge", {SpriteShape::Ring, 0.0f, GameStyle::kAccentDark});
    engine::SpriteLibrary::Register("tile", {SpriteShape::RoundedRect, 0.3f, engine::Color::White()});
    engine::SpriteLibrary::Register("bar", {SpriteShape::Rectangle, 0.0f, GameStyle::kTrayBody});
    engine::SpriteLibrary::Register("bar-cap-left", {SpriteShape::Ellipse, 0.5f, GameStyle::kTrayBody});
    engine::SpriteLibrary::Register("bar-cap-right", {SpriteShape::Ellipse, 0.5f, GameStyle::kTrayBody});
    engine::SpriteLibrary::Register("count-badge", {SpriteShape::Ellipse, 0.5f, GameStyle::kTrayBezel});
    // A lost level's marks: the free wells and the places of the group that did not fit.
    engine::SpriteLibrary::Register("slot-free", {SpriteShape::Frame, 0.28f, GameStyle::kAccent});
    engine::SpriteLibrary::Register("overflow-ring", {SpriteShape::Frame, 0.5f, GameStyle::kAccent});
}

void GameLooks::Register() {
    RegisterBoard();
    engine::SpriteLibrary::Register("button", {SpriteShape::RoundedRect, 0.3f, engine::Color::White()});
    engine::SpriteLibrary::Register("panel", {SpriteShape::RoundedRect, 0.06f, engine::Color::White()});
    engine::SpriteLibrary::Register("goal-ball", {SpriteShape::Ellipse, 0.5f, engine::Color::White()});
    engine::SpriteLibrary::Register("glow", {SpriteShape::Ellipse, 0.5f, engine::Color::White()});
    engine::SpriteLibrary::Register("tick", {SpriteShape::RoundedRect, 0.3f, engine::Color::White()});
    engine::SpriteLibrary::Register("star", {SpriteShape::Star, 0.0f, engine::Color::White()});
    RegisterSymbols();
    engine::SpriteLibrary::Register("hand", {SpriteShape::Hand, 0.0f, {1.0f, 0.95f, 0.88f, 1.0f}});
    // A switch that is on is filled, one that is off only outlined: told apart by shape as
    // well as by colour.
    for (const char* name : {"music", "sound", "vibrate", "symbols"}) {
        engine::SpriteLibrary::Register(std::string(name) + "-on", {SpriteShape::RoundedRect, 0.3f, GameStyle::kSwitchOn});
        engine::SpriteLibrary::Register(std::string(name) + "-off", {SpriteShape::Frame, 0.3f, GameStyle::kSwitchOff});
    }
}

}  // namespace tavimo
