/*
 * Replaces sub-mesh triangle lists and refits the bounds, which stay as they were after vertex
 * edits until RecalculateBounds runs.
 */
#include "engine/render/Mesh.h"

#include <stdexcept>

namespace engine {

void Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    if (subMesh < 0 || subMesh >= GetSubMeshCount()) throw std::out_of_range("Mesh::SetTriangles: no sub-mesh " + std::to_string(subMesh));
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(triangles);
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a default box would wrongly include the origin.
    bounds_ = {vertices.front(), glm::vec3(0.0f)};
    for (const glm::vec3& v : vertices) bounds_.Encapsulate(v);
}

}  // namespace engine
