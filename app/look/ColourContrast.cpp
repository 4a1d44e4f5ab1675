#include "app/look/ColourContrast.h"

#include <algorithm>
#include <cmath>

namespace tavimo {
double ColourContrast::ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double ColourContrast::RelativeLuminance(const engine::Color& colour) {
    return 0.2126 * ToLinear(colour.r) + 0.7152 * ToLinear(colour.g) + 0.0722 * ToLinear(colour.b);
}

double ColourContrast::Ratio(const engine::Color& a, const engine::Color& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace tavimo
