#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

// The mesh's box carried through the object's transform, corner by corner.
Bounds MeshRenderer::GetBounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return Renderer::GetBounds();
    const Bounds local = filter->sharedMesh->GetBounds();
    const Transform& t = GetTransform();
    Bounds world{t.TransformPoint(local.Min()), glm::vec3(0.0f)};
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 pick(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f);
        world.Encapsulate(t.TransformPoint(local.center + local.extents * pick));
    }
    return world;
}

}  // namespace engine
