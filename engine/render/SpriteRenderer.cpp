#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

Bounds SpriteRenderer::GetBounds() const {
    const glm::vec3 scale = GetTransform().GetLossyScale();
    return {GetTransform().GetPosition(), glm::vec3(size.x * 0.5f * scale.x, size.y * 0.5f * scale.y, 0.0f)};
}

}  // namespace engine
