#include "engine/platform/JsonFloat.h"

#include <charconv>
#include <cmath>

namespace engine {

double JsonFloat(float value) {
    const double exact = static_cast<double>(value);
    if (!std::isfinite(value)) return exact;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    if (written.ec != std::errc{}) return exact;
    double shortest = 0.0;
    const auto read = std::from_chars(text, written.ptr, shortest);
    // Reading the decimal as a double and narrowing could, in rare cases, round to a
    // neighbouring float; keep the exact widening then.
    if (read.ec != std::errc{} || static_cast<float>(shortest) != value) return exact;
    return shortest;
}

}  // namespace engine
