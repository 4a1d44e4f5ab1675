#include "engine/tween/Tweens.h"

#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

TweenSettings g_settings;

TweenManager& CurrentManager() {
    Scene* scene = Scene::Current();
    if (!scene) throw std::logic_error("Tweens: there is no scene to run a tween in");
    return scene->Tweens();
}

// a × (1 − t) + b × t rather than a + (b − a) × t: exact at both ends.
template <class T>
T Lerp(const T& a, const T& b, float t) {
    return a * (1.0f - t) + b * t;
}

// q and −q are the same rotation: flipping the target into the start's hemisphere makes
// the slerp take the short arc.
glm::quat ShortSlerp(const glm::quat& from, glm::quat to, float t) {
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::slerp(from, to, t);
}

// From whatever `get` reads when the tween starts to `to`; a progress of 1 sets `to` itself,
// so even curved paths (slerp) end exactly.
template <class T, class Get, class Set, class Mix>
TweenManager::Apply Interpolate(Get get, Set set, T to, Mix mix) {
    return [get = std::move(get), set = std::move(set), to, mix, from = to](float t, bool first) mutable {
        if (first) from = get();
        set(t == 1.0f ? to : mix(from, to, t));
    };
}

// The same for a property of a transform, kept without heap callbacks: from what the getter reads when the tween starts to `to`; a progress of 1 sets `to`
// itself, so even curved paths (slerp) end exactly.
template <class T, class Mix>
Tween TransformTween(Transform& transform, T (Transform::*get)() const, void (Transform::*set)(const T&), T to,
                     float duration, Mix mix) {
    return Tweens::Custom(&transform, duration,
                          [ref = Ref<Transform>(transform), get, set, to, mix, from = to](float t, bool first) mutable {
                              Transform& target = *ref;
                              if (first) from = (target.*get)();
                              (target.*set)(t == 1.0f ? to : mix(from, to, t));
                          });
}

}  // namespace

void Tweens::Init(const TweenSettings& settings) { g_settings = settings; }
const TweenSettings& Tweens::Settings() { return g_settings; }

Tween Tweens::Move(Transform& transform, glm::vec3 worldTarget, float duration) {
    return TransformTween(transform, &Transform::GetPosition, &Transform::SetPosition, worldTarget, duration,
                          Lerp<glm::vec3>);
}

Tween Tweens::LocalMove(Transform& transform, glm::vec3 localTarget, float duration) {
    return TransformTween(transform, &Transform::GetLocalPosition, &Transform::SetLocalPosition, localTarget, duration,
                          Lerp<glm::vec3>);
}

Tween Tweens::Rotate(Transform& transform, glm::quat worldTarget, float duration) {
    return TransformTween(transform, &Transform::GetRotation, &Transform::SetRotation, worldTarget, duration,
                          ShortSlerp);
}

Tween Tweens::Rotate(Transform& transform, glm::vec3 eulerDegrees, float duration) {
    return Rotate(transform, Transform::Euler(eulerDegrees), duration);
}

Tween Tweens::Scale(Transform& transform, glm::vec3 localScaleTarget, float duration) {
    return TransformTween(transform, &Transform::GetLocalScale, &Transform::SetLocalScale, localScaleTarget, duration,
                          Lerp<glm::vec3>);
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> setter, Object* lifetimeTarget) {
    return Custom(lifetimeTarget, duration,
                  [from, to, setter = std::move(setter)](float t, bool) { setter(Lerp(from, to, t)); });
}

Tween Tweens::Vector2(Object& target, std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
                      glm::vec2 to, float duration) {
    return Custom(&target, duration, Interpolate(std::move(getter), std::move(setter), to, Lerp<glm::vec2>));
}

Tween Tweens::Vector3(Object& target, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                      glm::vec3 to, float duration) {
    return Custom(&target, duration, Interpolate(std::move(getter), std::move(setter), to, Lerp<glm::vec3>));
}

Tween Tweens::Custom(Object* target, float duration, TweenManager::Apply apply) {
    return CurrentManager().Create(target, duration, std::move(apply));
}

void Tweens::KillAll(bool complete) { CurrentManager().KillAll(complete); }

int Tweens::ActiveCount() { return CurrentManager().ActiveCount(); }

}  // namespace engine
