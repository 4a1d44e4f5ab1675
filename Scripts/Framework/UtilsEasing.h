#pragma once

namespace tavimo {

// Polynomial easing curves over progress t, 0 at t = 0 and 1 at t = 1. t is not clamped.
// The in-out forms switch halves at t < 0.5, so 0.5 itself takes the second half.
class UtilsEasing {
public:
    UtilsEasing() = delete;

    static float EaseInQuad(float t);
    static float EaseOutQuad(float t);
    static float EaseInOutQuad(float t);
    static float EaseInCubic(float t);
    static float EaseOutCubic(float t);
    static float EaseInOutCubic(float t);
    static float EaseInQuart(float t);
    static float EaseOutQuart(float t);
    static float EaseInOutQuart(float t);
    static float EaseInQuint(float t);
    static float EaseOutQuint(float t);
    static float EaseInOutQuint(float t);
};

}  // namespace tavimo
