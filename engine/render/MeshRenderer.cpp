#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

// The mesh's box carried through the object's transform, corner by corner.
Bounds MeshRenderer::GetBounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return Renderer::GetBounds();
    return filter->sharedMesh->GetBounds().Transformed(GetTransform());
}

}  // namespace engine
