#pragma once
#include <array>
#include <span>

#include "engine/render/Color.h"

namespace tavimo {

// Colours as players with the three common colour-vision deficiencies see them (the full-
// severity simulation of Machado, Oliveira and Fernandes, 2009, applied in linear sRGB), and
// how far apart two colours look: the CIE76 difference of their L*a*b* (D65). About 2.3 is
// the least a person notices side by side; balls in motion need far more.
class ColourVision {
public:
    ColourVision() = delete;

    enum class Kind { Normal, Protanopia, Deuteranopia, Tritanopia };
    static constexpr std::array<Kind, 4> kKinds{Kind::Normal, Kind::Protanopia, Kind::Deuteranopia, Kind::Tritanopia};

    static const char* Name(Kind kind);
    // CIE L*a*b* of `colour` as seen with `kind`.
    static std::array<double, 3> SeenLab(const engine::Color& colour, Kind kind);
    static double Difference(const engine::Color& a, const engine::Color& b, Kind kind);
};

}  // namespace tavimo
