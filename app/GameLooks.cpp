/*
 * Fills the engine's SpriteLibrary with a shape, a number and a colour for each sprite name.
 * Register is the entry point and calls RegisterSymbols on its way. The names are the link to the
 * rest of the game, so renaming one here means renaming it wherever it is asked for, as in the
 * sprite list of BallSymbolsSetting.
 */
#include "app/GameLooks.h"

#include <utility>

#include "engine/render/SpriteLibrary.h"

namespace tavimo {
namespace {

using engine::SpriteLook;
using engine::SpriteShape;

// A switched-off toggle keeps its shape and loses its colour.
const engine::Color kOff{0.45f, 0.47f, 0.55f, 1.0f};
const engine::Color kOn = engine::Color::White();

}  // namespace

// The mark each ball type carries when symbols are on: dark on the ball, told apart by shape.
void GameLooks::RegisterSymbols() {
    // One colour for the whole set: marks that differed in colour would bring back the very
    // difference some players cannot see.
    const engine::Color mark{0.12f, 0.13f, 0.18f, 1.0f};
    // The array takes its size from the rows, so a new mark needs just a row here, with a shape no
    // other row uses.
    const std::pair<const char*, SpriteShape> symbols[] = {
        {"symbol-dot", SpriteShape::Dot},   {"symbol-triangle", SpriteShape::Triangle}, {"symbol-square", SpriteShape::RoundedRect},
        {"symbol-diamond", SpriteShape::Diamond}, {"symbol-star", SpriteShape::Star},   {"symbol-cross", SpriteShape::Cross},
        {"symbol-ring", SpriteShape::Ring}, {"symbol-bar", SpriteShape::Bar},
    };
    for (const auto& [name, shape] : symbols) engine::SpriteLibrary::Register(name, {shape, 0.15f, mark});
}

void GameLooks::Register() {
    engine::SpriteLibrary::Register("slot", {SpriteShape::Frame, 0.22f, {0.93f, 0.90f, 0.80f, 1.0f}});
    engine::SpriteLibrary::Register("pin", {SpriteShape::RoundedRect, 0.5f, engine::Color::White()});
    // The tile, button and tick entries hold the same look under separate names, so one can change
    // without the others.
    engine::SpriteLibrary::Register("tile", {SpriteShape::RoundedRect, 0.3f, engine::Color::White()});
    // The bar and its two caps repeat one colour; change all three together or the ends will stand
    // out.
    engine::SpriteLibrary::Register("bar", {SpriteShape::Rectangle, 0.0f, {0.30f, 0.33f, 0.42f, 1.0f}});
    engine::SpriteLibrary::Register("bar-cap-left", {SpriteShape::Ellipse, 0.5f, {0.30f, 0.33f, 0.42f, 1.0f}});
    engine::SpriteLibrary::Register("bar-cap-right", {SpriteShape::Ellipse, 0.5f, {0.30f, 0.33f, 0.42f, 1.0f}});
    engine::SpriteLibrary::Register("button", {SpriteShape::RoundedRect, 0.3f, engine::Color::White()});
    engine::SpriteLibrary::Register("panel", {SpriteShape::RoundedRect, 0.06f, engine::Color::White()});
    engine::SpriteLibrary::Register("goal-ball", {SpriteShape::Ellipse, 0.5f, engine::Color::White()});
    engine::SpriteLibrary::Register("glow", {SpriteShape::Ellipse, 0.5f, engine::Color::White()});
    engine::SpriteLibrary::Register("tick", {SpriteShape::RoundedRect, 0.3f, engine::Color::White()});
    engine::SpriteLibrary::Register("star", {SpriteShape::Star, 0.0f, engine::Color::White()});
    RegisterSymbols();
    engine::SpriteLibrary::Register("hand", {SpriteShape::Hand, 0.0f, {1.0f, 0.95f, 0.88f, 1.0f}});
    // Builds eight names, from music-on to symbols-off. The symbols pair must match the defaults
    // in BallSymbolsSetting::SymbolsSprites. The std::string wrapper is needed because two C
    // strings cannot be joined with +.
    for (const char* name : {"music", "sound", "vibrate", "symbols"}) {
        engine::SpriteLibrary::Register(std::string(name) + "-on", {SpriteShape::RoundedRect, 0.3f, kOn});
        engine::SpriteLibrary::Register(std::string(name) + "-off", {SpriteShape::RoundedRect, 0.3f, kOff});
    }
}

}  // namespace tavimo
