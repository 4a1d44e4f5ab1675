#pragma once
#include "engine/render/Color.h"

namespace tavimo {

// How far apart two colours stand in lightness, as the web's accessibility guidelines
// measure it: 1:1 for equal colours up to 21:1 for black on white. Text wants 4.5:1, a shape
// such as a ball 3:1. Colours are sRGB as the screen shows them; alpha is ignored.
class ColourContrast {
public:
    ColourContrast() = delete;

    // An sRGB channel (0 to 1) in linear light.
    static double ToLinear(double channel);
    static double RelativeLuminance(const engine::Color& colour);
    static double Ratio(const engine::Color& a, const engine::Color& b);
};

}  // namespace tavimo
