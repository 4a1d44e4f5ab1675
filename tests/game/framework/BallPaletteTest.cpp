#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>

#include "app/look/BallPalette.h"

namespace tavimo {
namespace {

using Vec3 = std::array<double, 3>;
using Matrix = std::array<Vec3, 3>;

double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// Full-severity simulations of the three common deficiencies, applied in linear sRGB.
struct Vision {
    const char* name;
    Matrix m;
};
const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

// CIE L*a*b* (D65) of a colour as seen with `vision`.
Vec3 SeenLab(const engine::Color& c, const Vision& vision) {
    const Vec3 lin{ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
    Vec3 rgb{};
    for (int i = 0; i < 3; ++i)
        rgb[i] = std::clamp(vision.m[i][0] * lin[0] + vision.m[i][1] * lin[1] + vision.m[i][2] * lin[2], 0.0, 1.0);
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double Distance(const Vec3& a, const Vec3& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Two types must never look alike: at least 15 units of CIE76 colour difference between any
// two of them, for normal vision and each simulated deficiency (about 2.3 is the smallest a
// person notices side by side; balls in motion need far more).
TEST(BallPaletteTest, EveryPairStaysApartUnderEachColourVision) {
    const auto looks = BallPalette::Looks();
    ASSERT_GE(looks.size(), 8u);
    for (const Vision& vision : kVisions)
        for (std::size_t i = 0; i < looks.size(); ++i)
            for (std::size_t j = i + 1; j < looks.size(); ++j)
                EXPECT_GE(Distance(SeenLab(looks[i].color, vision), SeenLab(looks[j].color, vision)), 15.0)
                    << looks[i].name << " and " << looks[j].name << " under " << vision.name;
}

TEST(BallPaletteTest, EveryTypeHasASymbolOfItsOwn) {
    std::set<std::string> symbols;
    for (const BallLook& look : BallPalette::Looks()) symbols.insert(look.symbol);
    EXPECT_EQ(symbols.size(), BallPalette::Looks().size());
}

}  // namespace
}  // namespace tavimo
