/*
 * Gives a sprite its world box and builds child objects that carry one.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

Bounds SpriteRenderer::GetBounds() const {
    const glm::vec3 scale = GetTransform().GetLossyScale();
    // Bounds takes half sizes: a 2 x 1 sprite at scale 3 gets 3 and 1.5.
    return {GetTransform().GetPosition(), glm::vec3(size.x * 0.5f * scale.x, size.y * 0.5f * scale.y, 0.0f)};
}

SpriteRenderer& SpriteRenderer::AddChild(GameObject& parent, const std::string& name, const std::string& sprite, glm::vec2 size,
                                         float z) {
    GameObject& go = parent.CreateChild(name);
    // z is in the parent's local space, so the parent's rotation and scale apply to it.
    go.GetTransform().SetLocalPosition({0.0f, 0.0f, z});
    auto& renderer = go.AddComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.size = size;
    return renderer;
}

}  // namespace engine
