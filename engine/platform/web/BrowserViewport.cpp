#include "engine/platform/web/BrowserViewport.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/platform/window/Screen.h"

namespace engine {
namespace {

// side: 0 top, 1 right, 2 bottom, 3 left. A page without the probe has no insets.
EM_JS(double, TavimoSafeAreaInset, (int side), {
    var probe = document.getElementById("safe-area");
    if (!probe) return 0;
    var names = ["paddingTop", "paddingRight", "paddingBottom", "paddingLeft"];
    return parseFloat(getComputedStyle(probe)[names[side]]) || 0;
});

}  // namespace

// The ratio SDL sized the drawing buffer by (the page caps it), so insets land on its pixels.
float BrowserViewport::DevicePixelRatio() { return static_cast<float>(emscripten_get_device_pixel_ratio()); }

SafeAreaInsets BrowserViewport::ReadSafeAreaInsets() {
    const auto inset = [](int side) { return static_cast<float>(TavimoSafeAreaInset(side)); };
    return {inset(0), inset(1), inset(2), inset(3)};
}

void BrowserViewport::UpdateScreen(int width, int height) {
    Screen::SetSize(width, height);
    // The insets are read in CSS pixels, but width and height are in buffer pixels, hence the
    // ratio.
    Screen::SetSafeArea(ReadSafeAreaInsets().Within(width, height, DevicePixelRatio()));
}

}  // namespace engine
