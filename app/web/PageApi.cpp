#include "app/web/PageApi.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include "app/PinLocator.h"
#include "engine/loop/Time.h"

namespace tavimo {
namespace {

WebGame* g_game = nullptr;

}  // namespace

void PageApi::Attach(WebGame& game) { g_game = &game; }

double PageApi::GameTime() { return engine::Time::timeAsDouble; }

std::string PageApi::PinScreenPoint(const std::string& pinName) {
    std::string whyNot = "the game has not started";
    const auto point = g_game ? PinLocator::ScreenPoint(pinName, whyNot) : std::nullopt;
    if (!point) return nlohmann::json{{"error", whyNot}}.dump();
    return nlohmann::json{{"x", point->x}, {"y", point->y}}.dump();
}

}  // namespace tavimo

extern "C" {

EMSCRIPTEN_KEEPALIVE double tavimo_game_time() { return tavimo::PageApi::GameTime(); }

// The text lives until the next call, which is all ccall needs to copy it.
EMSCRIPTEN_KEEPALIVE const char* tavimo_pin_screen_point(const char* pinName) {
    static std::string text;
    text = tavimo::PageApi::PinScreenPoint(pinName ? pinName : "");
    return text.c_str();
}

}
