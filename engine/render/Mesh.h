#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Bounds.h"

namespace engine {

// Triangle geometry: parallel vertex arrays and one triangle list per sub-mesh (each drawn
// with its own material). Meshes are shared between renderers, never copied with them.
class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;

    int GetSubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count) { subMeshes_.resize(static_cast<size_t>(count < 0 ? 0 : count)); }
    const std::vector<int>& GetTriangles(int subMesh) const { return subMeshes_.at(static_cast<size_t>(subMesh)); }
    void SetTriangles(std::vector<int> triangles, int subMesh);

    const Bounds& GetBounds() const { return bounds_; }
    void RecalculateBounds();

private:
    std::vector<std::vector<int>> subMeshes_;
    Bounds bounds_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
