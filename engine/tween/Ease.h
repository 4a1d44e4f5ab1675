#pragma once

namespace engine {

// Easing curves: Linear and the usual power, sine, exponential, circular, back, elastic and
// bounce families, each as In, Out and InOut. A new tween uses OutQuad until told otherwise.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased value of progress t. t is clamped to [0, 1], and every curve gives exactly 0 at
// 0 and exactly 1 at 1; between them back and elastic curves overshoot.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
