/*
 * Turns a tween's linear progress into eased progress with pure functions that share no state.
 * EvaluateEase is the way in: it answers for both ends itself and hands anything strictly between
 * 0 and 1 to a switch that picks one formula. Within a family, Out is 1 - In(1 - t), and InOut
 * joins a half-height In to a half-height Out at t = 0.5, with back and elastic retuned for it.
 * The circular formulas rely on that range, since their square roots can get negative arguments
 * outside it.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;  // the classic overshoot of about 10%
// InOutBack halves the height of each part, so it needs a larger constant: about 2.595 keeps the
// overshoot near 10%, where kBack would give 5%.
constexpr float kInOutBack = kBack * 1.525f;

// Power curves: quad is 2, cubic 3, quart 4, quint 5.
float InPow(float t, float n) { return std::pow(t, n); }
float OutPow(float t, float n) { return 1.0f - std::pow(1.0f - t, n); }
// With n = 2, t = 0.25 gives 2 × 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOutPow(float t, float n) {
    return t < 0.5f ? std::pow(2.0f, n - 1.0f) * std::pow(t, n) : 1.0f - std::pow(2.0f - 2.0f * t, n) / 2.0f;
}

float InSine(float t) { return 1.0f - std::cos(t * kPi / 2.0f); }
float OutSine(float t) { return std::sin(t * kPi / 2.0f); }
float InOutSine(float t) { return (1.0f - std::cos(kPi * t)) / 2.0f; }

float InExpo(float t) { return std::exp2(10.0f * t - 10.0f); }
float OutExpo(float t) { return 1.0f - std::exp2(-10.0f * t); }
float InOutExpo(float t) {
    return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(10.0f - 20.0f * t)) / 2.0f;
}

float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float OutCirc(float t) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }
float InOutCirc(float t) {
    const float u = 2.0f * t;
    return t < 0.5f ? (1.0f - std::sqrt(1.0f - u * u)) / 2.0f
                    : (std::sqrt(1.0f - (2.0f - u) * (2.0f - u)) + 1.0f) / 2.0f;
}

// A sine in an exponential envelope, one swing every 0.3 of t. The 10.75 sets the phase: towards t
// = 1 the sine nears -1, which the leading minus turns into 1.
float InElastic(float t) {
    constexpr float c = 2.0f * kPi / 3.0f;
    return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c);
}
float OutElastic(float t) {
    constexpr float c = 2.0f * kPi / 3.0f;
    return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * c) + 1.0f;
}
float InOutElastic(float t) {
    constexpr float c = 2.0f * kPi / 4.5f;
    // The 11.125 puts the sine at -1 when t = 0.5, so both branches give 0.5 there and the curve
    // has no jump.
    const float wave = std::sin((20.0f * t - 11.125f) * c);
    return t < 0.5f ? -std::exp2(20.0f * t - 10.0f) * wave / 2.0f : std::exp2(10.0f - 20.0f * t) * wave / 2.0f + 1.0f;
}

float InBack(float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; }
float OutBack(float t) {
    const float u = t - 1.0f;
    return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
    const float u = 2.0f * t;
    if (t < 0.5f) return u * u * ((kInOutBack + 1.0f) * u - kInOutBack) / 2.0f;
    const float v = u - 2.0f;
    return (v * v * ((kInOutBack + 1.0f) * v + kInOutBack) + 2.0f) / 2.0f;
}

// Four parabolic hops, each lower than the one before.
float OutBounce(float t) {
    // n is d squared, so the first arc climbs to 1 at t = 1 / d. Each later arc starts and ends at
    // 1: at t = 2 / d the second gives 7.5625 × (0.5 / 2.75)² + 0.75 = 1.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) return n * (t - 1.5f / d) * (t - 1.5f / d) + 0.75f;
    if (t < 2.5f / d) return n * (t - 2.25f / d) * (t - 2.25f / d) + 0.9375f;
    return n * (t - 2.625f / d) * (t - 2.625f / d) + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t) {
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return InSine(t);
        case Ease::OutSine: return OutSine(t);
        case Ease::InOutSine: return InOutSine(t);
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return OutExpo(t);
        case Ease::InOutExpo: return InOutExpo(t);
        case Ease::InCirc: return InCirc(t);
        case Ease::OutCirc: return OutCirc(t);
        case Ease::InOutCirc: return InOutCirc(t);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: return InOutElastic(t);
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return OutBack(t);
        case Ease::InOutBack: return InOutBack(t);
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOutBounce(t);
    }
    // Reached only by a value that is none of the enumerators, which then eases linearly.
    return t;
}

}  // namespace

// The ends are pinned rather than computed: the exponential and elastic formulas only come
// close to 0 and 1 there, and a tween must land exactly on its end value.
float EvaluateEase(Ease ease, float t) {
    // Comparisons with NaN are false, so the negated test catches it where t <= 0.0f would not.
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    return Evaluate(ease, t);
}

}  // namespace engine
