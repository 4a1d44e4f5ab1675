/*
 * Handles the first material slot and the default bounds.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"

namespace engine {

// Replaces only the first slot; materials for further sub-meshes stay.
void Renderer::SetSharedMaterial(MaterialPtr material) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(material));
    else
        sharedMaterials.front() = std::move(material);
}

// A box of no size at the object's position, for renderers without a shape.
Bounds Renderer::GetBounds() const { return {GetTransform().GetPosition(), glm::vec3(0.0f)}; }

}  // namespace engine
