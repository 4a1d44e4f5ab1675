#pragma once
#include <string>

namespace tavimo {

class WebGame;

// What the page's scripts (and the browser tests) may ask the running game, exported to
// JavaScript as Module._tavimo_* functions: reading only, never changing play.
class PageApi {
public:
    static void Attach(WebGame& game);

    static double GameTime();
    // {"x":…,"y":…} in canvas pixels from the bottom left, or {"error":…}.
    static std::string PinScreenPoint(const std::string& pinName);
    // {"size":[w,h],"safeArea":[x,y,w,h]}: the screen as the game sees it.
    static std::string ScreenState();
};

}  // namespace tavimo
