/*
 * Static helpers for placing interface elements over world objects, measuring and switching whole
 * object trees, and formatting numbers and versions. World points go through the main camera to
 * screen pixels and from there to canvas coordinates. The tree helpers share the collectors in the
 * unnamed namespace, which skip inactive descendants but accept an inactive root. They keep no
 * state between calls.
 */
#include "Scripts/Framework/UtilsScenix.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/platform/window/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tavimo {
namespace {

// Nearest whole number, an exact half going to the even neighbour; independent of the
// floating-point rounding mode.
double RoundHalfToEven(double v) {
    const double lower = std::floor(v);
    const double frac = v - lower;
    if (frac > 0.5) return lower + 1.0;
    if (frac < 0.5) return lower;
    // The floor is kept when even, so 2.5 gives 2, 3.5 gives 4 and -2.5, whose floor is -3, gives
    // -2.
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

// The cast also matches subclasses of T, so asking for a base such as Renderer collects its
// different kinds together.
template <class T>
void AppendOwn(const engine::GameObject& go, std::vector<T*>& found) {
    for (int c = 0; c < go.GetComponentCount(); ++c)
        if (auto* t = dynamic_cast<T*>(&go.GetComponentAt(c))) found.push_back(t);
}

template <class T>
std::vector<T*> OwnOnly(const engine::GameObject& go) {
    std::vector<T*> found;
    AppendOwn(go, found);
    return found;
}

// The components T of the object and of its active descendants, in hierarchy order. The
// object's own flag is not asked: a template's root is inactive, its copies are not.
template <class T>
std::vector<T*> OwnAndActiveBelow(const engine::GameObject& target) {
    std::vector<T*> found = OwnOnly<T>(target);
    // The walk starts at each child, not at the target, so that its check for inactive objects
    // never applies to the target itself.
    for (int i = 0; i < target.GetChildCount(); ++i)
        target.GetChild(i).ForEachInHierarchy(false, [&found](const engine::GameObject& go) { AppendOwn(go, found); });
    return found;
}

}  // namespace

// The conversion's success flag is not looked at: a screen-space canvas always faces the
// screen, and a failed conversion leaves the point at the canvas's origin.
glm::vec3 UtilsScenix::GetScreenToUISpace(const engine::Canvas& canvas, const glm::vec3& screenPos) {
    // The origin is also the answer when the canvas has no RectTransform.
    glm::vec2 local{0.0f};
    if (const auto* rect = canvas.GetGameObject().GetComponent<engine::RectTransform>())
        engine::RectTransform::ScreenPointToLocalPointInRectangle(*rect, {screenPos.x, screenPos.y}, nullptr, local);
    return {local.x, local.y, 0.0f};
}

// This is a plain prefix test: 0.0.7 counts as a debug build, 0.1.0 does not.
bool UtilsScenix::IsDebugBuild() { return engine::Application::GetVersion().starts_with("0.0"); }

std::string UtilsScenix::GetBuildVerStr() {
    if (IsDebugBuild()) return "Debug";
    std::string version = engine::Application::GetVersion();
    // A version 1.4.2 becomes 1_4_2.
    std::replace(version.begin(), version.end(), '.', '_');
    return version;
}

// Scales by a power of ten, rounds and scales back: 0.125 to 2 digits becomes 12.5, then 12, then
// 0.12, because the half goes to the even side.
float UtilsScenix::RoundFloat(float value, int digits) {
    const float p = static_cast<float>(std::pow(10.0, digits));
    const float v = p * value;
    const float whole = static_cast<float>(RoundHalfToEven(static_cast<double>(v)));
    return whole / p;
}

void UtilsScenix::SetTextAlpha(engine::Text* text, float alpha) {
    if (!text) return;
    // The colour is read first so that only its alpha changes.
    engine::Color color = text->GetColor();
    color.a = alpha;
    text->SetColor(color);
}

void UtilsScenix::SetImageAlpha(engine::Image* img, float alpha) {
    if (!img) return;
    engine::Color color = img->GetColor();
    color.a = alpha;
    img->SetColor(color);
}

glm::vec3 UtilsScenix::GetWorldToUISpace(const engine::Canvas& canvas, const glm::vec3& worldPos) {
    const engine::Camera* cam = engine::Camera::Main();
    // Without a main camera the result is the canvas origin, which a caller cannot tell from a
    // real hit there.
    if (!cam) return glm::vec3(0.0f);
    return GetScreenToUISpace(canvas, cam->WorldToScreenPoint(worldPos));
}

// Sets the button's anchors, as fractions of the view, to cover the sprite. The view is taken as
// centred on the world origin, and the sprite's position as the middle of its bottom edge. Only
// the anchors are written, so the button's own offsets still add to them. Returns false and
// changes nothing without an orthographic main camera or a RectTransform.
bool UtilsScenix::ResizeButtonWithSprite(engine::Button& button, const engine::SpriteRenderer& spriteObj, float sizeScale,
                                         float padding) {
    const engine::Camera* cam = engine::Camera::Main();
    auto* rect = button.GetGameObject().GetComponent<engine::RectTransform>();
    if (!cam || !cam->orthographic || !rect) return false;
    const float h = 2.0f * cam->orthographicSize;
    const float a = cam->GetAspect();
    const float w = h * a;
    const glm::vec2 size = spriteObj.size * sizeScale;
    const glm::vec3 p = spriteObj.GetTransform().GetPosition();
    const float cx = p.x / w + 0.5f;
    const float cy = p.y / h + 0.5f;
    // Padding is a fraction of the view's width; multiplying by the aspect gives the same length
    // as a fraction of its height. With h 10, w 5, a 1 by 1 sprite at the origin and padding 0.02,
    // x runs from 0.38 to 0.62 and y from 0.49 to 0.61.
    rect->anchorMin = {cx - size.x / (2.0f * w) - padding, cy - a * padding};
    rect->anchorMax = {cx + size.x / (2.0f * w) + padding, cy + size.y / h + a * padding};
    return true;
}

engine::Bounds UtilsScenix::CalculateBounds(const engine::GameObject& target) {
    const std::vector<engine::Renderer*> renderers = OwnAndActiveBelow<engine::Renderer>(target);
    if (renderers.empty()) return {};
    // Starting from a real box, not a default one, keeps the result to what the renderers cover.
    engine::Bounds bounds = renderers.front()->GetBounds();
    for (const engine::Renderer* renderer : renderers) bounds.Encapsulate(renderer->GetBounds());
    return bounds;
}

// The object's own colliders are taken first and then again with its descendants' ones;
// a box grown twice by the same box is unchanged.
engine::Bounds UtilsScenix::CalculateBoundsWithColliders(const engine::GameObject& target) {
    engine::Bounds bounds;
    EncapsulateColliders(target, bounds, OwnOnly<engine::BoxCollider>(target));
    EncapsulateColliders(target, bounds, OwnAndActiveBelow<engine::BoxCollider>(target));
    return bounds;
}

void UtilsScenix::EncapsulateColliders(const engine::GameObject& /*target*/, engine::Bounds& bounds,
                                       const std::vector<engine::BoxCollider*>& colliders) {
    for (const engine::BoxCollider* collider : colliders) bounds.Encapsulate(collider->GetBounds());
}

// Colliders on inactive descendants keep their present state, so a part switched on later may
// differ from the rest.
void UtilsScenix::SetCollisionDeeply(engine::GameObject& go, bool enableCollision) {
    for (engine::BoxCollider* collider : OwnOnly<engine::BoxCollider>(go)) collider->SetEnabled(enableCollision);
    for (engine::BoxCollider* collider : OwnAndActiveBelow<engine::BoxCollider>(go)) collider->SetEnabled(enableCollision);
}

glm::vec3 UtilsScenix::GetPrefabSize(const engine::GameObject& prefab) {
    // A renderer on the prefab itself decides the size alone, and its children are then ignored.
    // Otherwise only mesh renderers count, not sprites.
    if (const auto* own = prefab.GetComponent<engine::Renderer>()) return own->GetBounds().Size();
    engine::Bounds bounds;
    for (const engine::MeshRenderer* renderer : OwnAndActiveBelow<engine::MeshRenderer>(prefab))
        bounds.Encapsulate(renderer->GetBounds());
    return bounds.Size();
}

}  // namespace tavimo
