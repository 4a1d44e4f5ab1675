#pragma once
#include "engine/platform/window/SafeAreaInsets.h"

namespace engine {

// What the page knows about the phone's screen: the pixel ratio and the safe-area insets,
// which CSS alone can read (env(safe-area-inset-*)); the page keeps an element padded by
// them, whose computed padding is read here.
class BrowserViewport {
public:
    static float DevicePixelRatio();
    static SafeAreaInsets ReadSafeAreaInsets();
    // Screen's size and safe area for a drawing buffer of width × height pixels.
    static void UpdateScreen(int width, int height);
};

}  // namespace engine
