#pragma once
#include <filesystem>
#include <string>
#include <utility>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/path/PathSceneTool.h"
#include "engine/path/VertexPath.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace tavimo {

// Authoring tool of one track: extrudes the track's path into a thin strip (top, underside
// and two side walls) and lays one or two edge colliders along it. In play it only holds
// the path, which a slide ramp on the same object reads.
class LevelMeshCreator : public engine::PathSceneTool {
public:
    enum class ExtrudeWidthType { Unknown = -1, Middle = 0, Left = 1, Right = 2 };

    engine::Ref<engine::GameObject> MeshHolder;
    engine::MaterialPtr MainMat;
    engine::MaterialPtr UndersideMat;
    ExtrudeWidthType CurExtrudeWidthType = ExtrudeWidthType::Middle;
    bool EnableColliderOtherSide = false;

    static constexpr float MeshWidth = 0.1f;  // half the strip's width
    static constexpr float MeshHalfDepth = 0.15f;
    static constexpr bool FlattenSurface = false;
    static constexpr float TextureTiling = 1.0f;
    static constexpr const char* MeshFolderRoot = "Assets/_ThisGame/Levels/_Meshes/";

    // The folder that project paths such as MeshFolderRoot are relative to. While empty,
    // CheckAndCreateFolder creates nothing, so a stray call cannot write into the
    // working folder; the level tools point it at their project.
    static inline std::filesystem::path ProjectDir;

    // The mesh the last CreateMesh built; GenerateMesh also hands it to MeshHolder.
    engine::MeshPtr CurMesh;

    // The local up and right of a strip at one path point.
    struct SurfaceFrame {
        glm::vec3 Up{0.0f};
        glm::vec3 Right{0.0f};
    };

    void PathUpdated() override {}

    // Builds the mesh, prepares MeshHolder and gives it the mesh: its filter's shared mesh,
    // and its renderer's materials top = MainMat, underside = UndersideMat, sides = MainMat.
    void GenerateMesh();
    // Builds the extruded strip in world coordinates (see the .cpp for the layout); the
    // argument is kept for the tools' call signature and changes nothing.
    engine::MeshPtr CreateMesh(bool recreate);
    // Puts MeshHolder at the world origin, unrotated and unscaled, with a mesh filter and a
    // mesh renderer. Nothing happens without a holder.
    void AssignMeshComponents();
    // Lays the main collider along the path and, with EnableColliderOtherSide, a second one
    // along the strip's other edge, both simplified, reusing the colliders of earlier calls.
    void GenerateColliders();
    // The project path of this track's mesh asset, after making sure its folder exists;
    // empty when the track has no Level above it.
    std::string CalcMeshPath();
    // Creates ProjectDir / folderPath with its parents when missing and logs it. False when
    // ProjectDir is unset or the folder cannot be made.
    static bool CheckAndCreateFolder(const std::string& folderPath);

    static SurfaceFrame CalcSurfaceFrame(const engine::VertexPath& path, int i, bool flattenSurface = FlattenSurface);
    // The strip's two edge points A and B at path point p.
    static std::pair<glm::vec3, glm::vec3> CalcEdgePoints(const glm::vec3& p, const glm::vec3& right, ExtrudeWidthType type);

private:
    // One collider's points: the edge simplified, and closed on its first point for a loop.
    static std::vector<glm::vec2> SimplifyTrackEdge(const std::vector<glm::vec2>& points, bool closed);
};

}  // namespace tavimo
