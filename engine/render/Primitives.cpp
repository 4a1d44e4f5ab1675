/*
 * Builds a sphere and a quad in code, each as one sub-mesh with normals and uvs, and hands out the
 * same mesh on every call. The builders run on the first request only.
 */
#include "engine/render/Primitives.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

MeshPtr BuildSphere(int rings, int segments) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Sphere";
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float polar = v * glm::pi<float>();
        // Runs to `segments` inclusive: the last column repeats the first one's positions but has
        // u = 1, so the texture does not run backwards across the seam. 16 rings and 24 segments
        // make 17 x 25 = 425 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float azimuth = u * glm::two_pi<float>();
            const glm::vec3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
            mesh->vertices.push_back(n * 0.5f);
            mesh->normals.push_back(n);
            mesh->uv.emplace_back(u, 1.0f - v);
        }
    }
    std::vector<int> triangles;
    const int stride = segments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const int a = r * stride + s;
            // Two triangles fill the cell between ring r and the next. With a stride of 25, r = 1
            // and s = 2 give a = 27 and the corners 27, 28, 52 and 53.
            triangles.insert(triangles.end(), {a, a + stride, a + 1, a + 1, a + stride, a + stride + 1});
        }
    }
    mesh->SetSubMeshCount(1);
    mesh->SetTriangles(std::move(triangles), 0);
    mesh->RecalculateBounds();
    return mesh;
}

MeshPtr BuildQuad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Quad";
    mesh->vertices = {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}};
    mesh->normals.assign(4, glm::vec3(0.0f, 0.0f, -1.0f));
    mesh->uv = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    mesh->SetSubMeshCount(1);
    mesh->SetTriangles({0, 2, 1, 0, 3, 2}, 0);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

MeshPtr Primitives::Sphere() {
    // The static keeps its own reference, so the mesh outlives the renderers that use it.
    static const MeshPtr sphere = BuildSphere(16, 24);
    return sphere;
}

MeshPtr Primitives::Quad() {
    static const MeshPtr quad = BuildQuad();
    return quad;
}

}  // namespace engine
