/*
 * Checks the mesh and the edge colliders that LevelMeshCreator makes from a path, and the asset
 * path it works out for a mesh. MakeTrack puts a path and the tool on one object; a test then
 * calls CreateMesh, GenerateMesh or GenerateColliders and compares vertices, triangle lists or
 * collider points with values worked out by hand. The mesh tests use scene objects, while the
 * collider and asset path tests work on templates. ProjectDir is static and shared by the tests,
 * so the base fixture clears it after each one.
 */
#include "Scripts/Game/LevelSetup/LevelMeshCreator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Scripts/Game/LevelSetup/Level.h"
#include "engine/core/Instantiate.h"
#include "engine/path/PathCreator.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/CaseName.h"
#include "tests/support/CaptureStderr.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectVec.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

using test::VecNear;
using Width = LevelMeshCreator::ExtrudeWidthType;

// Each value other than Left and Right reads Middle, so three of the width cases share that text.
// GoogleTest needs unique names within a suite, which this text alone does not provide.
std::string WidthName(Width w) { return w == Width::Left ? "Left" : w == Width::Right ? "Right" : "Middle"; }
using Points = std::vector<glm::vec2>;

LevelMeshCreator& MakeTrack(engine::GameObject& go, const std::vector<glm::vec3>& points, bool closed = false, float spacing = 10.0f) {
    auto& creator = go.AddComponent<engine::PathCreator>();
    creator.path = engine::AuthoredPath::Polyline(points, closed);
    creator.spacing = spacing;
    auto& tool = go.AddComponent<LevelMeshCreator>();
    tool.pathCreator = &creator;
    return tool;
}

// Keeps the order in which the components were added. The tests rely on it: index 0 is the
// collider along the path and index 1 the one on the other side.
std::vector<engine::EdgeCollider2D*> EdgeColliders(const engine::GameObject& go) {
    std::vector<engine::EdgeCollider2D*> out;
    for (int i = 0; i < go.GetComponentCount(); ++i)
        if (auto* edge = dynamic_cast<engine::EdgeCollider2D*>(&go.GetComponentAt(i))) out.push_back(edge);
    return out;
}

class LevelMeshCreatorTest : public test::EngineFixture {
protected:
    // Without this, a folder set by one test would still be in force for the next one, which could
    // then write into it.
    ~LevelMeshCreatorTest() override { LevelMeshCreator::ProjectDir.clear(); }
    engine::GameObject& Track() { return scene->CreateGameObject("track"); }
};

TEST_F(LevelMeshCreatorTest, AStraightTwoPointPathMakesAStripOfSixteenVertices) {
    LevelMeshCreator& tool = MakeTrack(Track(), {{0, 0, 0}, {1, 0, 0}});
    const engine::MeshPtr mesh = tool.CreateMesh(false);
    ASSERT_EQ(tool.CurMesh, mesh);
    ASSERT_EQ(mesh->vertices.size(), 16u);
    ASSERT_EQ(mesh->GetSubMeshCount(), 3);
    // Each path point owns eight vertices, so point 0 has 0 to 7 and point 1 has 8 to 15. Within a
    // point, 0 and 1 serve the top, 2 and 3 the underside, and 4 to 7 the side walls. The order
    // inside a triangle decides which way it faces, so the lists are compared exactly.
    EXPECT_EQ(mesh->GetTriangles(0), (std::vector<int>{0, 8, 1, 1, 8, 9}));
    EXPECT_EQ(mesh->GetTriangles(1), (std::vector<int>{11, 10, 3, 3, 10, 2}));
    EXPECT_EQ(mesh->GetTriangles(2), (std::vector<int>{4, 6, 14, 12, 4, 14, 5, 15, 7, 13, 15, 5}));
    // Length 1 along the path, width 0.2 across it and thickness 0.3 out of the plane.
    EXPECT_TRUE(VecNear(mesh->GetBounds().Size(), {1.0f, 0.2f, 0.3f}));

    // Point 0: top edge, bottom edge, then the same four again for the side walls.
    const std::vector<glm::vec3> corners{{0, -0.1f, 0.15f}, {0, 0.1f, 0.15f}, {0, -0.1f, -0.15f}, {0, 0.1f, -0.15f}};
    // The side walls repeat the four corner positions with normals along y. A vertex holds one
    // normal, so sharing corners with the top and underside would blend the shading over the edge.
    const std::vector<glm::vec3> normals{{0, 0, 1}, {0, 0, 1}, {0, 0, -1}, {0, 0, -1}, {0, -1, 0}, {0, 1, 0}, {0, -1, 0}, {0, 1, 0}};
    for (size_t k = 0; k < 8; ++k) {
        EXPECT_TRUE(VecNear(mesh->vertices[k], corners[k % 4])) << k;
        EXPECT_TRUE(VecNear(mesh->vertices[8 + k], corners[k % 4] + glm::vec3(1, 0, 0))) << k;
        EXPECT_TRUE(VecNear(mesh->normals[k], normals[k])) << k;
    }
}

TEST_F(LevelMeshCreatorTest, AClosedLoopGetsTwoTrianglesPerPointAndEndsOnItsFirstPoint) {
    LevelMeshCreator& tool = MakeTrack(Track(), {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true);
    const engine::MeshPtr mesh = tool.CreateMesh(false);
    ASSERT_EQ(mesh->vertices.size(), 32u);
    const std::vector<int>& top = mesh->GetTriangles(0);
    const std::vector<int>& underside = mesh->GetTriangles(1);
    const std::vector<int>& sides = mesh->GetTriangles(2);
    ASSERT_EQ(top.size(), 24u);  // 2N triangles
    ASSERT_EQ(underside.size(), 24u);
    ASSERT_EQ(sides.size(), 48u);
    // Three segments of six indices come first, so the closing segment starts at 18. It joins the
    // last point, whose vertices begin at 3 * 8 = 24, to vertices 0 and 1 of the first point
    // instead of to an added copy. The side walls use twelve indices per segment, hence the offset
    // of 36 below.
    EXPECT_EQ(std::vector<int>(top.begin() + 18, top.end()), (std::vector<int>{24, 0, 25, 25, 0, 1}));
    EXPECT_EQ(std::vector<int>(underside.begin() + 18, underside.end()), (std::vector<int>{3, 2, 27, 27, 2, 26}));
    EXPECT_EQ(std::vector<int>(sides.begin() + 36, sides.end()), (std::vector<int>{28, 30, 6, 4, 28, 6, 29, 7, 31, 5, 7, 29}));
}

struct WidthCase {
    Width type;
    float aY;
    float bY;
};

class ExtrudeWidthTest : public LevelMeshCreatorTest, public ::testing::WithParamInterface<WidthCase> {};

// The strip is 0.2 wide. Left keeps edge A on the path and puts edge B at +0.2, Right keeps edge B
// on the path and puts edge A at -0.2, and the centred types split the width into 0.1 on each
// side.
TEST_P(ExtrudeWidthTest, TheWidthTypePlacesTheStripAgainstThePath) {
    LevelMeshCreator& tool = MakeTrack(Track(), {{0, 0, 0}, {1, 0, 0}});
    tool.CurExtrudeWidthType = GetParam().type;
    const engine::MeshPtr mesh = tool.CreateMesh(false);
    EXPECT_TRUE(VecNear(mesh->vertices[0], {0, GetParam().aY, 0.15f}));  // edge A
    EXPECT_TRUE(VecNear(mesh->vertices[1], {0, GetParam().bY, 0.15f}));  // edge B
}

INSTANTIATE_TEST_SUITE_P(Cases, ExtrudeWidthTest,
                         ::testing::Values(WidthCase{Width::Middle, -0.1f, 0.1f}, WidthCase{Width::Unknown, -0.1f, 0.1f},
                                           WidthCase{static_cast<Width>(7), -0.1f, 0.1f},  // any other value is centred too
                                           WidthCase{Width::Left, 0.0f, 0.2f}, WidthCase{Width::Right, -0.2f, 0.0f}),
    test::CaseNames([](const WidthCase& c) { return WidthName(c.type); }));

TEST_F(LevelMeshCreatorTest, OnlyTheTopEdgeCarriesTextureCoordinates) {
    LevelMeshCreator& tool = MakeTrack(Track(), {{0, 0, 0}, {1, 0, 0}}, false, 0.5f);
    const engine::MeshPtr mesh = tool.CreateMesh(false);
    ASSERT_EQ(mesh->uv.size(), 24u);
    // The second texture coordinate is the fraction of the path covered: a path of length 1
    // sampled every 0.5 gives 0, 0.5 and 1. The first one is 0 on edge A and 1 on edge B.
    const float times[] = {0.0f, 0.5f, 1.0f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(mesh->uv[8 * i], glm::vec2(0, times[i])) << i;
        EXPECT_EQ(mesh->uv[8 * i + 1], glm::vec2(1, times[i])) << i;
        for (size_t k = 2; k < 8; ++k) EXPECT_EQ(mesh->uv[8 * i + k], glm::vec2(0, 0)) << i << "/" << k;
    }
}

TEST_F(LevelMeshCreatorTest, TheFrameIsUpOutOfThePlaneAndRightAcrossUnlessAFlattenedSpacePath) {
    const engine::VertexPath flat(engine::AuthoredPath::Polyline({{0, 0, 0}, {1, 0, 0}}));
    const LevelMeshCreator::SurfaceFrame f = LevelMeshCreator::CalcSurfaceFrame(flat, 0);
    EXPECT_TRUE(VecNear(f.Up, {0, 0, 1}));
    EXPECT_TRUE(VecNear(f.Right, {0, 1, 0}));
    // The drawing-plane rule holds for an XY path even when flattening is asked for.
    EXPECT_TRUE(VecNear(LevelMeshCreator::CalcSurfaceFrame(flat, 0, true).Up, {0, 0, 1}));

    // This path rises out of the XY plane, so the frame comes from its own tangent and normal
    // unless flattening is asked for. The tangent is (0.707, 0, 0.707), and (0, 0, 1) crossed with
    // it gives (0, 0.707, 0). The result is not scaled back to length 1, so a flattened slope has
    // a shorter Right.
    const engine::VertexPath climbing(engine::AuthoredPath::Polyline({{0, 0, 0}, {1, 0, 1}}, false, engine::PathSpace::XYZ));
    const LevelMeshCreator::SurfaceFrame tilted = LevelMeshCreator::CalcSurfaceFrame(climbing, 0, false);
    EXPECT_TRUE(VecNear(tilted.Up, glm::cross(climbing.GetTangent(0), climbing.GetNormal(0))));
    EXPECT_TRUE(VecNear(tilted.Right, climbing.GetNormal(0)));
    const LevelMeshCreator::SurfaceFrame flattened = LevelMeshCreator::CalcSurfaceFrame(climbing, 0, true);
    EXPECT_TRUE(VecNear(flattened.Up, {0, 0, 1}));
    EXPECT_TRUE(VecNear(flattened.Right, {0, 0.70710678f, 0}));  // up × tangent, as it comes
}

TEST_F(LevelMeshCreatorTest, GenerateMeshPutsTheHolderAtTheOriginWithTheMeshAndMaterials) {
    auto& parent = scene->CreateGameObject("level");
    parent.GetTransform().SetPosition({3, 2, 0});
    parent.GetTransform().SetEulerAngles({0, 0, 30});
    engine::GameObject& track = parent.CreateChild("track");
    LevelMeshCreator& tool = MakeTrack(track, {{0, 0, 0}, {1, 0, 0}});
    engine::GameObject& holder = track.CreateChild("MeshHolder");
    // The holder starts with an offset and a scale of its own under a turned, moved parent. All of
    // it has to be cancelled: the vertices are already in world space, and any transform left on
    // the holder would be applied on top.
    holder.GetTransform().SetLocalPosition({1, 1, 1});
    holder.GetTransform().SetLocalScale({2, 3, 4});
    tool.MeshHolder = &holder;
    tool.MainMat = std::make_shared<engine::Material>("main");
    tool.UndersideMat = std::make_shared<engine::Material>("under");

    tool.GenerateMesh();
    tool.GenerateMesh();
    EXPECT_TRUE(VecNear(holder.GetTransform().GetPosition(), {0, 0, 0}, 1e-4f));
    EXPECT_TRUE(VecNear(holder.GetTransform().TransformDirection({1, 0, 0}), {1, 0, 0}, 1e-4f));
    EXPECT_EQ(holder.GetTransform().GetLocalScale(), glm::vec3(1));
    EXPECT_EQ(holder.GetComponentCount(), 2);  // one filter, one renderer, however often it runs
    EXPECT_EQ(holder.GetComponent<engine::MeshFilter>()->sharedMesh, tool.CurMesh);
    EXPECT_EQ(holder.GetComponent<engine::MeshRenderer>()->sharedMaterials,
              (std::vector<engine::MaterialPtr>{tool.MainMat, tool.UndersideMat, tool.MainMat}));
    // The mesh is in world coordinates: the path under the turned, moved level.
    EXPECT_TRUE(VecNear((tool.CurMesh->vertices[0] + tool.CurMesh->vertices[1]) * 0.5f, {3, 2, 0.15f}, 1e-4f));
}

TEST_F(LevelMeshCreatorTest, WithoutAHolderTheMeshIsStillBuilt) {
    LevelMeshCreator& tool = MakeTrack(Track(), {{0, 0, 0}, {1, 0, 0}});
    tool.GenerateMesh();
    ASSERT_TRUE(tool.CurMesh);
    EXPECT_EQ(tool.CurMesh->vertices.size(), 16u);
}

// Colliders are authored on templates, outside the scene, where no physics runs.
class LevelMeshColliderTest : public LevelMeshCreatorTest {
protected:
    engine::Template level{"level"};
};

TEST_F(LevelMeshColliderTest, TheMainColliderFollowsTheSimplifiedPathInTheTracksOwnSpace) {
    level.Root().GetTransform().SetPosition({5, 0, 0});
    engine::GameObject& track = level.Root().CreateChild("track");
    track.GetTransform().SetLocalPosition({1, 2, 0});
    // The second anchor lies only 0.02 off the line from the first to the third, so simplifying
    // drops it and three of four points remain. Neither the level's offset of 5 nor the track's
    // (1, 2) appears in the expected points, because they are local to the track.
    LevelMeshCreator& tool = MakeTrack(track, {{0, 0, 0}, {1, 0.02f, 0}, {2, 0, 0}, {2, 1, 0}});
    tool.GenerateColliders();
    const std::vector<engine::EdgeCollider2D*> colliders = EdgeColliders(track);
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_EQ(colliders[0]->points.size(), 3u);
    const Points expected{{0, 0}, {2, 0}, {2, 1}};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(VecNear(colliders[0]->points[i], expected[i], 1e-5f)) << i;
}

struct OtherSideCase {
    Width type;
    float y;
};

class OtherSideColliderTest : public LevelMeshColliderTest, public ::testing::WithParamInterface<OtherSideCase> {};

// The second collider is offset by the full strip width of 0.2, to +y for Left and to -y for the
// other types. The anchor in the middle of the straight path is dropped from both colliders, which
// leaves two points each.
TEST_P(OtherSideColliderTest, TheSecondColliderRunsAlongTheFarEdge) {
    engine::GameObject& track = level.Root().CreateChild("track");
    LevelMeshCreator& tool = MakeTrack(track, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    tool.CurExtrudeWidthType = GetParam().type;
    tool.EnableColliderOtherSide = true;
    tool.GenerateColliders();
    tool.GenerateColliders();  // a second run reuses both
    const std::vector<engine::EdgeCollider2D*> colliders = EdgeColliders(track);
    ASSERT_EQ(colliders.size(), 2u);
    EXPECT_EQ(colliders[0]->points, (Points{{0, 0}, {2, 0}}));
    ASSERT_EQ(colliders[1]->points.size(), 2u);
    EXPECT_TRUE(VecNear(colliders[1]->points[0], {0, GetParam().y}));
    EXPECT_TRUE(VecNear(colliders[1]->points[1], {2, GetParam().y}));
}

INSTANTIATE_TEST_SUITE_P(Cases, OtherSideColliderTest,
                         ::testing::Values(OtherSideCase{Width::Left, 0.2f}, OtherSideCase{Width::Right, -0.2f},
                                           OtherSideCase{Width::Middle, -0.2f}, OtherSideCase{Width::Unknown, -0.2f}),
    test::CaseNames([](const OtherSideCase& c) { return WidthName(c.type); }));

TEST_F(LevelMeshColliderTest, ARunWithoutTheOtherSideLeavesTheSecondColliderAlone) {
    engine::GameObject& track = level.Root().CreateChild("track");
    LevelMeshCreator& tool = MakeTrack(track, {{0, 0, 0}, {1, 0, 0}});
    tool.EnableColliderOtherSide = true;
    tool.GenerateColliders();
    tool.EnableColliderOtherSide = false;
    // Moving the end anchor from x = 1 to x = 3 tells the two colliders apart. The first must
    // follow to 3, while the second keeps its end at 1 from the earlier run.
    tool.pathCreator->path.anchors[1].position = {3, 0, 0};
    tool.GenerateColliders();
    const std::vector<engine::EdgeCollider2D*> colliders = EdgeColliders(track);
    ASSERT_EQ(colliders.size(), 2u);
    EXPECT_EQ(colliders[0]->points, (Points{{0, 0}, {3, 0}}));
    EXPECT_TRUE(VecNear(colliders[1]->points[1], {1, -0.2f}));
}

// The closing segment of a loop is no longer than the sampling spacing here, which once cost
// the collider its last corner while the mesh still drew the whole square.
TEST_F(LevelMeshColliderTest, AClosedTrackColliderKeepsEveryCornerAndClosesOnItsFirstPoint) {
    engine::GameObject& track = level.Root().CreateChild("ring");
    LevelMeshCreator& tool = MakeTrack(track, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true, 1.0f);
    tool.GenerateColliders();
    const Points& points = EdgeColliders(track).at(0)->points;
    // Four corners make five points, since the first corner comes again at the end. Without it the
    // wall from (0, 1) down to (0, 0) would be open.
    const Points square{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    ASSERT_EQ(points.size(), square.size());
    for (size_t i = 0; i < square.size(); ++i) EXPECT_TRUE(VecNear(points[i], square[i])) << i;
}

class MeshPathTest : public LevelMeshCreatorTest {
protected:
    // The root carries a Level and is named L, and that name appears in both the folder and the
    // file names expected below. The TempDir member is already constructed when this body runs, so
    // its path can be used here.
    MeshPathTest() {
        levelTemplate.Root().AddComponent<Level>();
        LevelMeshCreator::ProjectDir = project.Path();
    }
    LevelMeshCreator& AddTrack(const std::string& name) { return MakeTrack(levelTemplate.Root().CreateChild(name), {{0, 0, 0}, {1, 0, 0}}); }

    engine::Template levelTemplate{"L"};
    test::TempDir project;
    const std::string folder = "Assets/_ThisGame/Levels/_Meshes/L/";
};

TEST_F(MeshPathTest, TracksAreNumberedInHierarchyOrderWithTwoDigits) {
    LevelMeshCreator& first = AddTrack("a");
    // The hidden track stands between a and b in the hierarchy, so counting it would push b to
    // number 02.
    engine::GameObject& hidden = levelTemplate.Root().CreateChild("hidden");
    hidden.SetActive(false);
    MakeTrack(hidden, {{0, 0, 0}, {1, 0, 0}});
    LevelMeshCreator& second = AddTrack("b");
    LevelMeshCreator* eleventh = nullptr;
    // Together with a and b these nine make eleven active tracks. Numbering starts at 00, so the
    // last one gets 10.
    for (int i = 0; i < 9; ++i) eleventh = &AddTrack("more");

    EXPECT_EQ(first.CalcMeshPath(), folder + "L_mesh_00.asset");
    EXPECT_EQ(second.CalcMeshPath(), folder + "L_mesh_01.asset");  // the inactive track is not counted
    EXPECT_EQ(eleventh->CalcMeshPath(), folder + "L_mesh_10.asset");
}

TEST_F(MeshPathTest, TheFolderIsCreatedOnceAndLogged) {
    LevelMeshCreator& track = AddTrack("a");
    {
        // The inner scope ends this capture before the second one starts, so the two messages
        // cannot mix.
        test::CaptureStderr captured;
        track.CalcMeshPath();
        EXPECT_EQ(captured.Text(), "Folder created: " + folder + "\n");
    }
    EXPECT_TRUE(std::filesystem::is_directory(project.Path() / folder));
    test::CaptureStderr again;
    EXPECT_TRUE(LevelMeshCreator::CheckAndCreateFolder(folder));
    EXPECT_EQ(again.Text(), "");
}

TEST_F(MeshPathTest, NothingIsWrittenWithoutAProjectFolderOrALevel) {
    // With no project folder the path is still worked out in full; only creating the folder is
    // refused.
    LevelMeshCreator::ProjectDir.clear();
    EXPECT_FALSE(LevelMeshCreator::CheckAndCreateFolder("Assets/x/"));
    EXPECT_EQ(AddTrack("a").CalcMeshPath(), folder + "L_mesh_00.asset");

    // The folder is set again so that the check at the end means something: now a stray write
    // would land in the temporary project.
    LevelMeshCreator::ProjectDir = project.Path();
    engine::Template loose{"loose"};
    EXPECT_EQ(MakeTrack(loose.Root(), {{0, 0, 0}, {1, 0, 0}}).CalcMeshPath(), "");
    EXPECT_TRUE(std::filesystem::is_empty(project.Path()));
}

}  // namespace
}  // namespace tavimo
