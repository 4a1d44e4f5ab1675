#include "Scripts/Game/LevelFiles/TrackRim.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace tavimo {
namespace {

// The baked strip keeps 8 vertices per path point: the two top edges, the two bottom edges,
// then copies of them for the walls.
constexpr std::size_t kStripVerticesPerPoint = 8;

void AddSegment(std::vector<int>& triangles, int a, int b) {
    triangles.insert(triangles.end(), {2 * a, 2 * b, 2 * a + 1, 2 * a + 1, 2 * b, 2 * b + 1});
}

}  // namespace

engine::MeshPtr TrackRim::Build(const TrackMeshData& strip) {
    const std::size_t points = strip.vertices.size() / kStripVerticesPerPoint;
    if (points < 2) return nullptr;
    float farZ = 0.0f;
    for (const glm::vec3& v : strip.vertices) farZ = std::max(farZ, v.z);
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "TrackRim";
    for (std::size_t i = 0; i < points; ++i) {
        const glm::vec3* v = &strip.vertices[i * kStripVerticesPerPoint];
        const glm::vec2 a = (glm::vec2(v[0]) + glm::vec2(v[2])) * 0.5f;
        const glm::vec2 b = (glm::vec2(v[1]) + glm::vec2(v[3])) * 0.5f;
        const glm::vec2 across = glm::length(b - a) > 1e-6f ? glm::normalize(b - a) : glm::vec2(0.0f);
        mesh->vertices.emplace_back(a - across * kOverhang, farZ);
        mesh->vertices.emplace_back(b + across * kOverhang, farZ);
    }
    mesh->normals.assign(mesh->vertices.size(), glm::vec3(0.0f, 0.0f, -1.0f));
    mesh->uv.assign(mesh->vertices.size(), glm::vec2(0.0f));
    std::vector<int> triangles;
    const int n = static_cast<int>(points);
    for (int i = 0; i + 1 < n; ++i) AddSegment(triangles, i, i + 1);
    // A closed loop's top face has a segment more, from its last point back to its first.
    if (strip.triangles[0].size() / 6 == points) AddSegment(triangles, n - 1, 0);
    mesh->SetSubMeshCount(1);
    mesh->SetTriangles(triangles, 0);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace tavimo
