/*
 * Runs the track tool on a throwaway object and copies its mesh and collider lines into plain
 * data, then rounds or compares such data. Bake returns the tool's floats unrounded; AsStored is
 * the separate step that gives them their file form. Difference accepts either form against a
 * fresh bake, since its tolerance is wider than the rounding, and describes the first mismatch in
 * words for a person to read.
 */
#include "Scripts/Game/LevelFiles/TrackBaker.h"

#include <cmath>
#include <cstdio>

#include "Scripts/Game/LevelFiles/LevelTemplateBuilder.h"
#include "Scripts/Game/LevelFiles/TrackBakeHash.h"
#include "Scripts/Game/LevelSetup/LevelMeshCreator.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/EdgeCollider2D.h"

namespace tavimo {
namespace {

// Twice the rounding of a stored value, so that a bake made by another build still passes.
constexpr float kTolerance = static_cast<float>(2.0 / TrackBaker::kScale);

template <int N>
bool Near(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
    // The test is per component, not by length. Two equal infinities fail as well, because their
    // difference is NaN.
    for (int i = 0; i < N; ++i)
        if (!(std::fabs(a[i] - b[i]) <= kTolerance)) return false;  // NaN is never near
    return true;
}

template <int N>
std::string Text(const glm::vec<N, float>& v) {
    std::string text = "(";
    for (int i = 0; i < N; ++i) {
        char number[32];
        std::snprintf(number, sizeof number, "%g", static_cast<double>(v[i]));
        text += (i ? ", " : "") + std::string(number);
    }
    return text + ")";
}

// The first point of `stored` that is not where `fresh` has it, or a count that differs.
template <int N>
std::optional<std::string> ListDifference(const std::string& what, const std::vector<glm::vec<N, float>>& stored,
                                          const std::vector<glm::vec<N, float>>& fresh) {
    // Comparing the counts first keeps fresh[i] within range in the loop below.
    if (stored.size() != fresh.size())
        return what + " holds " + std::to_string(stored.size()) + " points, a fresh bake " + std::to_string(fresh.size());
    for (std::size_t i = 0; i < stored.size(); ++i)
        if (!Near(stored[i], fresh[i]))
            return what + "/" + std::to_string(i) + " is " + Text(stored[i]) + ", a fresh bake has " + Text(fresh[i]);
    return std::nullopt;
}

template <int N>
void RoundAll(std::vector<glm::vec<N, float>>& points) {
    for (glm::vec<N, float>& p : points)
        for (int i = 0; i < N; ++i) p[i] = static_cast<float>(TrackBaker::Round(p[i]));
}

}  // namespace

double TrackBaker::Round(float value) {
    // The product is taken in double, so the float's own value is what gets rounded. For -0.00004
    // it is -0.4, which rounds to -0.0; that compares equal to 0.0 and leaves as plain zero.
    const double rounded = std::round(static_cast<double>(value) * kScale) / kScale;
    return rounded == 0.0 ? 0.0 : rounded;
}

// Works on its own copy, so the caller's bake keeps its full precision. Triangle indices, track
// name and hash pass through unchanged.
TrackBakeData TrackBaker::AsStored(TrackBakeData bake) {
    for (std::vector<glm::vec2>& line : bake.colliders) RoundAll(line);
    RoundAll(bake.mesh.vertices);
    RoundAll(bake.mesh.normals);
    RoundAll(bake.mesh.uvs);
    return bake;
}

TrackBakeData TrackBaker::Bake(const TrackData& track) {
    // A lone object at the origin: the track's level space is its world space here.
    engine::GameObject go(track.name);
    LevelMeshCreator& creator = LevelTemplateBuilder::AddTrackTool(go, track);
    const engine::MeshPtr mesh = creator.CreateMesh(false);
    creator.GenerateColliders();

    TrackBakeData bake;
    bake.track = track.name;
    bake.inputHash = TrackBakeHash::Of(track);
    // Lines are gathered in component order, and Difference pairs them by index, so a change in
    // the order the tool adds its colliders makes stored bakes differ.
    for (int i = 0; i < go.GetComponentCount(); ++i)
        if (auto* edge = dynamic_cast<engine::EdgeCollider2D*>(&go.GetComponentAt(i)))
            bake.colliders.push_back(edge->points);
    bake.mesh.vertices = mesh->vertices;
    bake.mesh.normals = mesh->normals;
    bake.mesh.uvs = mesh->uv;
    // Bounded by both counts: submeshes beyond the stored lists are dropped, and lists without a
    // submesh keep their initial value.
    for (int s = 0; s < mesh->GetSubMeshCount() && s < static_cast<int>(bake.mesh.triangles.size()); ++s)
        bake.mesh.triangles[static_cast<std::size_t>(s)] = mesh->GetTriangles(s);
    return bake;
}

// The track name and input hash are not compared, so a caller that cares about a stale hash has to
// check it separately.
std::optional<std::string> TrackBaker::Difference(const TrackBakeData& stored, const TrackBakeData& fresh) {
    if (stored.colliders.size() != fresh.colliders.size())
        return "it holds " + std::to_string(stored.colliders.size()) + " collider lines, a fresh bake " +
               std::to_string(fresh.colliders.size());
    for (std::size_t i = 0; i < stored.colliders.size(); ++i)
        if (auto d = ListDifference("colliders/" + std::to_string(i), stored.colliders[i], fresh.colliders[i])) return d;
    if (auto d = ListDifference("mesh/vertices", stored.mesh.vertices, fresh.mesh.vertices)) return d;
    if (auto d = ListDifference("mesh/normals", stored.mesh.normals, fresh.mesh.normals)) return d;
    if (auto d = ListDifference("mesh/uvs", stored.mesh.uvs, fresh.mesh.uvs)) return d;
    // Indices are whole numbers, so they must match exactly, with no tolerance.
    for (std::size_t s = 0; s < stored.mesh.triangles.size(); ++s)
        if (stored.mesh.triangles[s] != fresh.mesh.triangles[s])
            return "mesh/triangles/" + std::to_string(s) + " is not the list a fresh bake makes";
    return std::nullopt;
}

}  // namespace tavimo
