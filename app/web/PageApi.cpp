/*
 * Answers queries from the page's scripts: the exported C functions at the end call the PageApi
 * methods, which read engine state and return a number or JSON text.
 */
#include "app/web/PageApi.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include "app/scene/PinLocator.h"
#include "engine/loop/Time.h"
#include "engine/platform/window/Screen.h"

namespace tavimo {
namespace {

// Null until Attach is called; the game is not owned, so it must outlive every later query.
WebGame* g_game = nullptr;

}  // namespace

void PageApi::Attach(WebGame& game) { g_game = &game; }

double PageApi::GameTime() { return engine::Time::timeAsDouble; }

std::string PageApi::PinScreenPoint(const std::string& pinName) {
    // This reason stands when no game is attached, because ScreenPoint is then never called.
    std::string whyNot = "the game has not started";
    const auto point = g_game ? PinLocator::ScreenPoint(pinName, whyNot) : std::nullopt;
    if (!point) return nlohmann::json{{"error", whyNot}}.dump();
    return nlohmann::json{{"x", point->x}, {"y", point->y}}.dump();
}

std::string PageApi::ScreenState() {
    const engine::ScreenRect safe = engine::Screen::GetSafeArea();
    return nlohmann::json{{"size", {engine::Screen::GetWidth(), engine::Screen::GetHeight()}},
                          {"safeArea", {safe.x, safe.y, safe.width, safe.height}}}
        .dump();
}

}  // namespace tavimo

extern "C" {

EMSCRIPTEN_KEEPALIVE double tavimo_game_time() { return tavimo::PageApi::GameTime(); }

// The texts live until the next call, which is all ccall needs to copy them.
EMSCRIPTEN_KEEPALIVE const char* tavimo_pin_screen_point(const char* pinName) {
    static std::string text;
    // A null name becomes an empty one, since a std::string cannot be built from a null pointer.
    text = tavimo::PageApi::PinScreenPoint(pinName ? pinName : "");
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* tavimo_screen_state() {
    // Separate from the pin query's buffer, so neither call invalidates the other's returned
    // pointer.
    static std::string text;
    text = tavimo::PageApi::ScreenState();
    return text.c_str();
}

}
