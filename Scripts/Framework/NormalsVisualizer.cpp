#include "Scripts/Framework/NormalsVisualizer.h"

#include <algorithm>

#include "engine/render/DebugLines.h"
#include "engine/render/Mesh.h"

namespace tavimo {

void NormalsVisualizer::Start() { CurMeshFilter = GetComponent<engine::MeshFilter>(); }

// The lines stay in the mesh's own coordinates, as the mesh was authored.
void NormalsVisualizer::FixedUpdate() {
    if (!engine::DebugLines::IsEnabled() || !CurMeshFilter || !CurMeshFilter->sharedMesh) return;
    const engine::Mesh& mesh = *CurMeshFilter->sharedMesh;
    const std::size_t count = std::min(mesh.vertices.size(), mesh.normals.size());
    for (std::size_t i = 0; i < count; ++i)
        engine::DebugLines::DrawLine(mesh.vertices[i], mesh.vertices[i] + mesh.normals[i]);
}

}  // namespace tavimo
