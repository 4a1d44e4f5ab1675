#include "app/look/ColourVision.h"

#include <algorithm>
#include <cmath>

#include "app/look/ColourContrast.h"

namespace tavimo {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

const Matrix& MatrixOf(ColourVision::Kind kind) {
    static const Matrix kMatrices[] = {
        {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
        {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
        {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}},
    };
    return kMatrices[static_cast<int>(kind)];
}

double LabCurve(double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; }

}  // namespace

const char* ColourVision::Name(Kind kind) {
    switch (kind) {
        case Kind::Protanopia: return "protanopia";
        case Kind::Deuteranopia: return "deuteranopia";
        case Kind::Tritanopia: return "tritanopia";
        case Kind::Normal: break;
    }
    return "normal vision";
}

std::array<double, 3> ColourVision::SeenLab(const engine::Color& colour, Kind kind) {
    const std::array<double, 3> linear{ColourContrast::ToLinear(colour.r), ColourContrast::ToLinear(colour.g),
                                       ColourContrast::ToLinear(colour.b)};
    const Matrix& m = MatrixOf(kind);
    std::array<double, 3> rgb{};
    for (int i = 0; i < 3; ++i) rgb[i] = std::clamp(m[i][0] * linear[0] + m[i][1] * linear[1] + m[i][2] * linear[2], 0.0, 1.0);
    const double x = LabCurve((0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047);
    const double y = LabCurve(0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2]);
    const double z = LabCurve((0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883);
    return {116.0 * y - 16.0, 500.0 * (x - y), 200.0 * (y - z)};
}

double ColourVision::Difference(const engine::Color& a, const engine::Color& b, Kind kind) {
    const std::array<double, 3> p = SeenLab(a, kind);
    const std::array<double, 3> q = SeenLab(b, kind);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

}  // namespace tavimo
