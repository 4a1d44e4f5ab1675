#pragma once
#include <optional>

#include "engine/tween/AnimationCurve.h"

namespace engine {

// A short interface motion: how much an element is scaled about its centre and how opaque it
// is, as curves over the seconds since its trigger. A clip without a scale curve keeps the
// element's size, one without an alpha curve its opacity; after its last key each curve holds
// its end value, so a clip that fades out leaves its element hidden.
struct AnimatorClip {
    struct Pose {
        float scale = 1.0f;
        float alpha = 1.0f;
    };

    std::optional<AnimationCurve> scale;
    std::optional<AnimationCurve> alpha;

    Pose Sample(double sinceTrigger) const;
    // The time of the last key of either curve: when the motion is over.
    float Length() const;
};

}  // namespace engine
