/*
 * Turns pointer presses and releases into button clicks. Update remembers the button under the
 * press, looks again on release, and clicks when both lookups gave the same button. Each lookup
 * walks the canvases and keeps the last image hit.
 */
#include "engine/ui/ButtonClicks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The last drawn image under the point, in the canvases' drawing order.
GameObject* TopImageAt(GameObject& go, glm::vec2 point, GameObject* top) {
    const RectTransform* rect = go.GetComponent<RectTransform>();
    const Image* image = go.GetComponent<Image>();
    if (rect && image && image->IsEnabled() && rect->ContainsScreenPoint(point)) top = &go;
    for (int i = 0; i < go.GetChildCount(); ++i)
        if (go.GetChild(i).IsActiveSelf()) top = TopImageAt(go.GetChild(i), point, top);
    return top;
}

}  // namespace

Button* ButtonClicks::TopButtonAt(const Scene& scene, glm::vec2 screenPoint) {
    GameObject* top = nullptr;
    scene.ForEachInHierarchy(false, [&](GameObject& go) {
        if (go.GetComponent<Canvas>()) top = TopImageAt(go, screenPoint, top);
    });
    // An image with no button above it still takes the hit and yields null, which blocks the
    // buttons beneath.
    return top ? top->GetComponentInParent<Button>() : nullptr;
}

void ButtonClicks::Update(const Scene& scene) {
    const glm::vec2 point(Input::GetMousePosition());
    if (Input::GetMouseButtonDown(0)) pressed_ = TopButtonAt(scene, point);
    if (!Input::GetMouseButtonUp(0)) return;
    Button* released = TopButtonAt(scene, point);
    // Without the null test, a press and release on empty space would compare equal.
    if (released && released == pressed_.Get()) released->Click();
    pressed_.Reset();
}

}  // namespace engine
