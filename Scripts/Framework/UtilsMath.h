#pragma once

namespace tavimo {

// Linear maps between ranges. Neither clamps: values outside the source range map outside
// the target range.
class UtilsMath {
public:
    UtilsMath() = delete;

    // Maps value from [fromStart, fromEnd] onto [toStart, toEnd] in single precision and
    // truncates the offset toward zero. An empty source range gives toStart; a result
    // beyond the int range saturates at its end.
    static int RangeMapInt(int fromStart, int fromEnd, int toStart, int toEnd, int value);

    // Maps from out of [fromMin, fromMax] onto [toMin, toMax]; an empty source range gives toMin.
    static float RangeMapFloat(float from, float fromMin, float fromMax, float toMin, float toMax);
};

}  // namespace tavimo
