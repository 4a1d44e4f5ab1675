#include "Scripts/Game/LevelSetup/LevelMeshCreator.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <system_error>
#include <vector>

#include <glm/geometric.hpp>

#include "Scripts/Framework/PathReducer.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace tavimo {
namespace {

using engine::VertexPath;
using ExtrudeWidthType = LevelMeshCreator::ExtrudeWidthType;

// Offsets from a point's first vertex for the two triangles of one segment; +8 is the same
// vertex of the next point.
constexpr std::array<int, 6> kTopMap{0, 8, 1, 1, 8, 9};
constexpr std::array<int, 12> kSideMap{4, 6, 14, 12, 4, 14, 5, 15, 7, 13, 15, 5};

struct FaceLists {
    std::vector<int> top;
    std::vector<int> underside;
    std::vector<int> sides;
};

// The segment from the point whose first vertex is v to the next point; indices wrap
// round the vertex count so that a loop's last segment ends on its first point.
void WriteSegment(FaceLists& faces, int i, int v, int vertexCount) {
    for (size_t k = 0; k < kTopMap.size(); ++k) {
        faces.top[6 * static_cast<size_t>(i) + k] = (v + kTopMap[k]) % vertexCount;
        // The same map backwards on the bottom edge turns the underside the other way.
        faces.underside[6 * static_cast<size_t>(i) + k] = (v + 2 + kTopMap[kTopMap.size() - 1 - k]) % vertexCount;
    }
    for (size_t k = 0; k < kSideMap.size(); ++k) faces.sides[12 * static_cast<size_t>(i) + k] = (v + kSideMap[k]) % vertexCount;
}

// Per point, eight vertices: top edge A, B; bottom edge A, B; then the same four again to
// carry the side walls' normals. Only the top edge carries texture coordinates.
void WritePointVertices(engine::Mesh& mesh, const VertexPath& path, int i, ExtrudeWidthType type) {
    const LevelMeshCreator::SurfaceFrame frame = LevelMeshCreator::CalcSurfaceFrame(path, i);
    const auto [a, b] = LevelMeshCreator::CalcEdgePoints(path.GetPoint(i), frame.Right, type);
    const glm::vec3 lift = frame.Up * LevelMeshCreator::MeshHalfDepth;
    const size_t v = 8 * static_cast<size_t>(i);
    const std::array<glm::vec3, 4> corners{a + lift, b + lift, a - lift, b - lift};
    const std::array<glm::vec3, 8> normals{frame.Up, frame.Up, -frame.Up, -frame.Up, -frame.Right, frame.Right, -frame.Right, frame.Right};
    for (size_t k = 0; k < 8; ++k) {
        mesh.vertices[v + k] = corners[k % 4];
        mesh.normals[v + k] = normals[k];
    }
    mesh.uv[v] = {0.0f, path.GetTime(i)};
    mesh.uv[v + 1] = {1.0f, path.GetTime(i)};
}

std::vector<engine::EdgeCollider2D*> EdgeCollidersOf(const engine::GameObject& go) {
    std::vector<engine::EdgeCollider2D*> out;
    for (int i = 0; i < go.GetComponentCount(); ++i)
        if (auto* edge = dynamic_cast<engine::EdgeCollider2D*>(&go.GetComponentAt(i))) out.push_back(edge);
    return out;
}

}  // namespace

LevelMeshCreator::SurfaceFrame LevelMeshCreator::CalcSurfaceFrame(const VertexPath& path, int i, bool flattenSurface) {
    const glm::vec3& tangent = path.GetTangent(i);
    if (flattenSurface && path.GetSpace() == engine::PathSpace::XYZ) return {path.GetUp(), glm::cross(path.GetUp(), tangent)};
    const glm::vec3& normal = path.GetNormal(i);
    return {glm::cross(tangent, normal), normal};
}

std::pair<glm::vec3, glm::vec3> LevelMeshCreator::CalcEdgePoints(const glm::vec3& p, const glm::vec3& right, ExtrudeWidthType type) {
    const float w = std::abs(MeshWidth);
    switch (type) {
        case ExtrudeWidthType::Left:
            return {p, p + right * (2.0f * w)};
        case ExtrudeWidthType::Right:
            return {p - right * (2.0f * w), p};
        default:
            return {p - right * w, p + right * w};
    }
}

void LevelMeshCreator::GenerateMesh() {
    CreateMesh(false);
    AssignMeshComponents();
    engine::GameObject* holder = MeshHolder.Get();
    if (!holder) return;
    holder->GetComponent<engine::MeshFilter>()->sharedMesh = CurMesh;
    holder->GetComponent<engine::MeshRenderer>()->sharedMaterials = {MainMat, UndersideMat, MainMat};
}

engine::MeshPtr LevelMeshCreator::CreateMesh(bool /*recreate*/) {
    const VertexPath& path = GetPath();
    const int n = path.NumPoints();
    const int vertexCount = 8 * n;
    // An open path has one segment fewer than points; a path without points has none.
    const int triangleCount = n == 0 ? 0 : path.IsClosedLoop() ? 2 * n : 2 * n - 2;
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices.assign(static_cast<size_t>(vertexCount), glm::vec3(0.0f));
    mesh->normals.assign(static_cast<size_t>(vertexCount), glm::vec3(0.0f));
    mesh->uv.assign(static_cast<size_t>(vertexCount), glm::vec2(0.0f));
    FaceLists faces{std::vector<int>(3 * static_cast<size_t>(triangleCount)), std::vector<int>(3 * static_cast<size_t>(triangleCount)),
                    std::vector<int>(6 * static_cast<size_t>(triangleCount))};
    for (int i = 0; i < n; ++i) {
        WritePointVertices(*mesh, path, i, CurExtrudeWidthType);
        if (i < n - 1 || path.IsClosedLoop()) WriteSegment(faces, i, 8 * i, vertexCount);
    }
    mesh->SetSubMeshCount(3);
    mesh->SetTriangles(std::move(faces.top), 0);
    mesh->SetTriangles(std::move(faces.underside), 1);
    mesh->SetTriangles(std::move(faces.sides), 2);
    mesh->RecalculateBounds();
    CurMesh = mesh;
    return mesh;
}

void LevelMeshCreator::AssignMeshComponents() {
    engine::GameObject* holder = MeshHolder.Get();
    if (!holder) return;
    engine::Transform& t = holder->GetTransform();
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetPosition(glm::vec3(0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
    if (!holder->GetComponent<engine::MeshFilter>()) holder->AddComponent<engine::MeshFilter>();
    if (!holder->GetComponent<engine::MeshRenderer>()) holder->AddComponent<engine::MeshRenderer>();
}

void LevelMeshCreator::GenerateColliders() {
    const VertexPath& path = GetPath();
    // An edge collider's points are in its own object's space, so the path is brought there
    // (the same as the parent's space while the track sits at its parent's origin).
    const engine::Transform& space = GetTransform();
    const auto toLocal = [&](const glm::vec3& world) { return glm::vec2(space.InverseTransformPoint(world)); };
    const float offset = 2.0f * std::abs(MeshWidth);
    std::vector<glm::vec2> main;
    std::vector<glm::vec2> other;
    for (int i = 0; i < path.NumPoints(); ++i) {
        const glm::vec3& p = path.GetPoint(i);
        main.push_back(toLocal(p));
        if (!EnableColliderOtherSide) continue;
        const glm::vec3 right = CalcSurfaceFrame(path, i).Right;
        other.push_back(toLocal(CurExtrudeWidthType == ExtrudeWidthType::Left ? p + right * offset : p - right * offset));
    }
    std::vector<engine::EdgeCollider2D*> colliders = EdgeCollidersOf(GetGameObject());
    if (colliders.empty()) colliders.push_back(&GetGameObject().AddComponent<engine::EdgeCollider2D>());
    colliders[0]->SetPoints(SimplifyTrackEdge(main, path.IsClosedLoop()));
    if (!EnableColliderOtherSide) return;
    if (colliders.size() < 2) colliders.push_back(&GetGameObject().AddComponent<engine::EdgeCollider2D>());
    colliders[1]->SetPoints(SimplifyTrackEdge(other, path.IsClosedLoop()));
}

// A closed track's point list does not repeat its first point; without the closing segment
// its collider would have a gap balls fall through. The loop is closed after the
// reduction: closed before it, the reduction would drop the last corner whenever the
// closing segment is short.
std::vector<glm::vec2> LevelMeshCreator::SimplifyTrackEdge(const std::vector<glm::vec2>& points, bool closed) {
    std::vector<glm::vec2> edge = PathReducer::SimplifyPath(points, 0.5f);
    if (closed && !edge.empty()) edge.push_back(edge.front());
    return edge;
}

std::string LevelMeshCreator::CalcMeshPath() {
    const Level* level = GetComponentInParent<Level>(true);
    if (!level) return {};
    int index = -1;
    int count = 0;
    level->GetGameObject().ForEachInHierarchy(false, [&](engine::GameObject& go) {
        for (int c = 0; c < go.GetComponentCount(); ++c) {
            if (!dynamic_cast<LevelMeshCreator*>(&go.GetComponentAt(c))) continue;
            if (&go.GetComponentAt(c) == this) index = count;
            ++count;
        }
    });
    const std::string& levelName = level->GetGameObject().GetName();
    const std::string folder = std::string(MeshFolderRoot) + levelName + "/";
    CheckAndCreateFolder(folder);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", index);
    return folder + levelName + "_mesh_" + digits + ".asset";
}

bool LevelMeshCreator::CheckAndCreateFolder(const std::string& folderPath) {
    if (ProjectDir.empty()) return false;
    const std::filesystem::path folder = ProjectDir / folderPath;
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    if (!std::filesystem::create_directories(folder, ec) && !std::filesystem::is_directory(folder, ec)) return false;
    std::cerr << "Folder created: " << folderPath << std::endl;
    return true;
}

}  // namespace tavimo
