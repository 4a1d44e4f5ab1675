/*
 * Writes floats as their shortest round-trip decimal and reads such text back. The hand-made path
 * tries one more significant digit at a time until the decimal reads back as the same float, then
 * lays the digits out as fixed and as scientific and keeps the shorter. Emscripten builds use that
 * path for Shortest; other builds call std::to_chars.
 */
#include "engine/platform/io/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// A decimal as digits × 10^exponent, digits without leading or trailing zeros.
struct Decimal {
    long long digits = 0;
    int exponent = 0;
};

// strtof rounds straight to float; going through a double could round twice and give a different
// answer.
bool ReadsBackAs(const Decimal& d, float value) {
    char text[48];
    std::snprintf(text, sizeof text, "%llde%d", d.digits, d.exponent);
    return std::strtof(text, nullptr) == value;
}

// Measured in double, since two candidates that read back as the same float would both be at
// distance zero.
double DistanceTo(const Decimal& d, float value) {
    char text[48];
    std::snprintf(text, sizeof text, "%llde%d", d.digits, d.exponent);
    return std::fabs(std::strtod(text, nullptr) - static_cast<double>(value));
}

// printf rounds to the nearest decimal of `precision` + 1 digits; near a power of two
// the round-trip interval is lopsided, so a neighbour of that decimal may read back
// where the nearest does not.
bool ShortestAt(float magnitude, int precision, Decimal& out) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(magnitude));
    const char* e = std::strchr(text, 'e');
    long long digits = 0;
    for (const char* c = text; c != e; ++c)
        if (*c != '.') digits = digits * 10 + (*c - '0');
    // Moves the exponent from the first digit to the last: 1.5 at precision 1 prints as 1.5e+00,
    // giving digits 15 and exponent 0 - 1 = -1.
    const int exponent = std::atoi(e + 1) - precision;
    const Decimal nearest{digits, exponent};
    if (ReadsBackAs(nearest, magnitude)) return out = nearest, true;
    const Decimal below{digits - 1, exponent};
    const Decimal above{digits + 1, exponent};
    const bool belowFits = ReadsBackAs(below, magnitude);
    const bool aboveFits = ReadsBackAs(above, magnitude);
    if (belowFits && (!aboveFits || DistanceTo(below, magnitude) <= DistanceTo(above, magnitude))) return out = below, true;
    if (aboveFits) return out = above, true;
    return false;
}

Decimal ShortestDecimal(float magnitude) {
    Decimal d;
    // Ends with a hit by precision 8 at the latest, as nine significant digits identify any float.
    for (int precision = 0; precision < 9 && !ShortestAt(magnitude, precision, d); ++precision) {
    }
    // A neighbour can end in zero, as 9 + 1 = 10 does. The value must not be zero, or this loop
    // would never end.
    while (d.digits % 10 == 0) {
        d.digits /= 10;
        ++d.exponent;
    }
    return d;
}

std::string Scientific(const std::string& digits, int exponent) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + tail;
}

// A whole number is written with its exact digits: as long as the shortest digits padded
// with zeros, and closer to the value.
std::string Fixed(const std::string& digits, int exponent, float magnitude) {
    const int n = static_cast<int>(digits.size());
    // Digits "5" with exponent -2 get one zero after the point: 0.05.
    if (exponent < 0) return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    if (n <= exponent + 1) {
        char text[48];
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(magnitude));
        return text;
    }
    // The point falls inside the digits: "15" with exponent 0 becomes 1.5.
    return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." + digits.substr(static_cast<std::size_t>(exponent + 1));
}

}  // namespace

std::string FloatText::ShortestWithoutToChars(float value) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return sign + "nan";
    if (std::isinf(value)) return sign + "inf";
    // Handled here because ShortestDecimal needs a non-zero value; the sign is kept, giving "-0".
    if (value == 0.0f) return sign + "0";
    const Decimal d = ShortestDecimal(std::fabs(value));
    const std::string digits = std::to_string(d.digits);
    const int exponent = d.exponent + static_cast<int>(digits.size()) - 1;  // of the first digit
    const std::string fixed = Fixed(digits, exponent, std::fabs(value));
    const std::string scientific = Scientific(digits, exponent);
    // 10000 ties with 1e+04 at five characters and stays fixed, while 100000 loses to 1e+05.
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

std::string FloatText::WithDecimals(float value, int decimals) {
    char text[64];
    // The buffer holds a sign, 39 whole digits, the point and 22 decimals; snprintf cuts off
    // anything longer.
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}

#if defined(__EMSCRIPTEN__)
std::string FloatText::Shortest(float value) { return ShortestWithoutToChars(value); }

double FloatText::ParseDouble(const std::string& text) { return std::strtod(text.c_str(), nullptr); }
#else
std::string FloatText::Shortest(float value) {
    char text[32];
    // to_chars writes no terminating NUL, so the returned end pointer sets the length.
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

double FloatText::ParseDouble(const std::string& text) {
    double value = 0.0;
    // On failure from_chars leaves value alone, so the initial 0.0 is the result.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}
#endif

}  // namespace engine
