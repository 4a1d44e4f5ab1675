/*
 * Computes easing curves as plain powers of t, without state. An in form is the bare power, an out
 * form is that power turned about so that it ends flat at 1, and an in-out form joins a scaled
 * half of each at 0.5.
 */
#include "Scripts/Framework/UtilsEasing.h"

namespace tavimo {

// Each curve is written out term by term, in single precision, so its rounding stays the same.

float UtilsEasing::EaseInQuad(float t) { return t * t; }

// Equals 1 - (1 - t)², so t = 0.5 gives 0.75.
float UtilsEasing::EaseOutQuad(float t) { return t * (2.0f - t); }

float UtilsEasing::EaseInOutQuad(float t) {
    return t < 0.5f ? 2.0f * t * t : (4.0f - 2.0f * t) * t - 1.0f;
}

float UtilsEasing::EaseInCubic(float t) { return t * t * t; }

float UtilsEasing::EaseOutCubic(float t) {
    const float u = t - 1.0f;
    return u * u * u + 1.0f;
}

float UtilsEasing::EaseInOutCubic(float t) {
    if (t < 0.5f) return 4.0f * t * t * t;
    // u is twice t - 1, so the product below is 4(t - 1)³: t = 0.75 gives -0.0625 + 1 = 0.9375.
    const float u = 2.0f * t - 2.0f;
    return (t - 1.0f) * u * u + 1.0f;
}

float UtilsEasing::EaseInQuart(float t) { return t * t * t * t; }

float UtilsEasing::EaseOutQuart(float t) {
    const float u = t - 1.0f;
    // An even power of u is positive and has to be subtracted from 1; the odd powers of the cubic
    // and quintic forms are negative below t = 1 and are added.
    return 1.0f - u * u * u * u;
}

float UtilsEasing::EaseInOutQuart(float t) {
    if (t < 0.5f) return 8.0f * t * t * t * t;
    const float u = t - 1.0f;
    return 1.0f - 8.0f * u * u * u * u;
}

float UtilsEasing::EaseInQuint(float t) { return t * t * t * t * t; }

float UtilsEasing::EaseOutQuint(float t) {
    const float u = t - 1.0f;
    return u * u * u * u * u + 1.0f;
}

float UtilsEasing::EaseInOutQuint(float t) {
    if (t < 0.5f) return 16.0f * t * t * t * t * t;
    const float u = t - 1.0f;
    return 16.0f * u * u * u * u * u + 1.0f;
}

}  // namespace tavimo
