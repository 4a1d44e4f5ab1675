#include "Scripts/Game/Ball/BallSymbol.h"

#include <glm/geometric.hpp>

#include "Scripts/Game/Ball/Ball.h"
#include "Settings/Scripts/BallSymbolsSetting.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace tavimo {

void BallSymbol::Refresh() {
    const Ball* ball = GetGameObject().GetComponentInParent<Ball>();
    if (!CurSpriteRenderer || !ball || Symbols.empty()) return;
    if (lift_ < 0.0f) {
        fullSize_ = CurSpriteRenderer->size;
        lift_ = glm::length(GetTransform().GetLocalPosition());
    }
    const auto count = static_cast<std::int64_t>(Symbols.size());
    const auto index = static_cast<std::size_t>(((static_cast<std::int64_t>(ball->BallType) % count) + count) % count);
    CurSpriteRenderer->sprite = Symbols[index];
    CurSpriteRenderer->size = fullSize_ * (index < Scales.size() ? Scales[index] : 1.0f);
    const bool shown = BallSymbolsSetting::Instance().ShowSymbols;
    CurSpriteRenderer->SetEnabled(shown);
    if (Upright) Upright->SetEnabled(shown);
}

// Straight in front of the ball's centre on the line to the camera: a symbol set off along
// the board's depth alone would slide off the middle of balls far from the camera's axis
// (the tray's, low on the screen, most of all).
void BallSymbol::LateUpdate() {
    if (!CurSpriteRenderer || !CurSpriteRenderer->IsEnabled() || lift_ <= 0.0f) return;
    const engine::Camera* camera = engine::Camera::Main();
    const engine::Transform* parent = GetTransform().GetParent();
    if (!camera || !parent) return;
    const glm::vec3 centre = parent->GetPosition();
    const glm::vec3 toCamera = camera->GetTransform().GetPosition() - centre;
    if (glm::length(toCamera) < 1e-4f) return;
    GetTransform().SetPosition(centre + glm::normalize(toCamera) * (lift_ * parent->GetLossyScale().z));
}

}  // namespace tavimo
