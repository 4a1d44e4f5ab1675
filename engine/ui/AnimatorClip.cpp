/*
 * Samples a clip's optional curves at a moment after its trigger, and finds when the later curve
 * ends.
 */
#include "engine/ui/AnimatorClip.h"

#include <algorithm>

namespace engine {
namespace {

float LastKeyTime(const std::optional<AnimationCurve>& curve) {
    return curve && !curve->GetKeys().empty() ? curve->GetKeys().back().time : 0.0f;
}

}  // namespace

AnimatorClip::Pose AnimatorClip::Sample(double sinceTrigger) const {
    const float t = static_cast<float>(sinceTrigger);
    Pose pose;
    if (scale) pose.scale = scale->Evaluate(t);
    // Opacity is cut to the range 0 to 1, while scale passes through as the curve gives it.
    if (alpha) pose.alpha = std::clamp(alpha->Evaluate(t), 0.0f, 1.0f);
    return pose;
}

float AnimatorClip::Length() const { return std::max(LastKeyTime(scale), LastKeyTime(alpha)); }

}  // namespace engine
