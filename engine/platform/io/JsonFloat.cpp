#include "engine/platform/io/JsonFloat.h"

#include <cmath>

#include "engine/platform/io/FloatText.h"

namespace engine {

double JsonFloat(float value) {
    const double exact = static_cast<double>(value);
    if (!std::isfinite(value)) return exact;
    const double shortest = FloatText::ParseDouble(FloatText::Shortest(value));
    // Reading the decimal as a double and narrowing could, in rare cases, round to a
    // neighbouring float; keep the exact widening then.
    if (static_cast<float>(shortest) != value) return exact;
    return shortest;
}

}  // namespace engine
