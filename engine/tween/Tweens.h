#pragma once
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSettings.h"

namespace engine {

class Object;
class Transform;

// Starting tweens on the current scene. Each function returns the new tween's handle, to
// which .Ease(…), .Delay(s) and .OnComplete(fn) can be chained (defaults: OutQuad, no delay).
// The start value is read when the tween starts, after its delay; at its end the tween sets
// the exact target. Tweens of an object die with it, silently.
class Tweens {
public:
    static void Init(const TweenSettings& settings);
    static const TweenSettings& Settings();

    static Tween Move(Transform& transform, glm::vec3 worldTarget, float duration);
    static Tween LocalMove(Transform& transform, glm::vec3 localTarget, float duration);
    // World rotation, turning the shorter way.
    static Tween Rotate(Transform& transform, glm::quat worldTarget, float duration);
    static Tween Rotate(Transform& transform, glm::vec3 eulerDegrees, float duration);
    static Tween Scale(Transform& transform, glm::vec3 localScaleTarget, float duration);
    // From `from` to `to` through `setter`; with a `lifetimeTarget` it dies with that object.
    static Tween Float(float from, float to, float duration, std::function<void(float)> setter,
                       Object* lifetimeTarget = nullptr);

    // Any vector value of `target` reached through a getter and a setter, such as an
    // interface element's anchored position.
    static Tween Vector2(Object& target, std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
                         glm::vec2 to, float duration);
    static Tween Vector3(Object& target, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                         glm::vec3 to, float duration);
    // The hook under all of the above, for values that do not interpolate linearly.
    static Tween Custom(Object* target, float duration, TweenManager::Apply apply);

    static void KillAll(bool complete = false);
    static int ActiveCount();
};

}  // namespace engine
