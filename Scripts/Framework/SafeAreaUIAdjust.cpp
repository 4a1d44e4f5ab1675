/*
 * Lowers the element by CutoutDrop if the safe area is not as high as the screen; each call would
 * lower it again.
 */
#include "Scripts/Framework/SafeAreaUIAdjust.h"

#include "engine/core/GameObject.h"
#include "engine/platform/window/Screen.h"
#include "engine/ui/RectTransform.h"

namespace tavimo {

void SafeAreaUIAdjust::Start() {
    if (engine::Screen::GetSafeArea().height == static_cast<float>(engine::Screen::GetHeight())) return;
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->anchoredPosition.y -= CutoutDrop;
}

}  // namespace tavimo
