/*
 * Checks that LevelTemplateBuilder turns the data of one level file into a tree of game objects
 * from which levels can be instantiated. The fixture loads valid/full.json and builds the tree;
 * the tests then find parts by name and compare their components with the loaded data or with
 * values known from that file. Much of this concerns references: groups, pins, droppers and the
 * Level component point at other parts of the same tree, and a copy has to point at its own parts.
 * The closing tests compare two builds as text and check that unplayable data is refused with the
 * path of its fault.
 */
#include "Scripts/Game/LevelFiles/LevelTemplateBuilder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <typeinfo>

#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Ball/BallsGroup.h"
#include "Scripts/Game/Ball/BallsSpawner.h"
#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/LevelElements/LevelElementSlideRamp.h"
#include "Scripts/Game/LevelFiles/LevelFile.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelMeshCreator.h"
#include "Scripts/Game/Pin/Pin.h"
#include "app/scene/GameTemplates.h"
#include "engine/path/PathCreator.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "tests/game/levelfiles/LevelFilePaths.h"
#include "tests/support/EngineFixture.h"

namespace tavimo {
namespace {

class LevelTemplateBuilderTest : public test::EngineFixture {
protected:
    // GoogleTest makes a new fixture object for each test, so the file is loaded and the tree
    // built afresh every time. Build has to accept the three null assets at the end, since all
    // tests here pass them.
    LevelTemplateBuilderTest()
        : data(LevelFile::Load(test::LevelFilePath("valid/full.json"))),
          assets{
              templates.ball.Root(), templates.dropperTile.Root(), templates.ballMaterials, nullptr, nullptr, nullptr},
          level(LevelTemplateBuilder::Build(data, assets)) {}

    // Throws instead of returning null, so a missing part ends the test with both names in the
    // message and not with a crash on a null pointer.
    engine::GameObject& Child(const engine::GameObject& parent, const std::string& name) const {
        engine::GameObject* child = parent.FindChild(name);
        if (!child) throw std::runtime_error("no child " + name + " under " + parent.GetName());
        return *child;
    }
    // Goes down two steps from the root: Element("Pins", "P1") is the child P1 of the root's child
    // Pins.
    engine::GameObject& Element(const char* kind, const std::string& name) const {
        return Child(Child(level->Root(), kind), name);
    }

    // The order of these four fields matters, as members are initialised in the order they are
    // declared. `assets` takes objects and materials from `templates`, and `level` is built from
    // `data` and `assets`; moved further up, a field would read others that do not exist yet.
    // Destruction runs backwards, so the tree goes before the templates it refers to.
    GameTemplates templates;
    LevelData data;
    LevelAssets assets;
    std::unique_ptr<engine::Template> level;
};

TEST_F(LevelTemplateBuilderTest, RootCarriesTheLevelSettings) {
    engine::GameObject& root = level->Root();
    EXPECT_EQ(root.GetName(), "full");
    const Level* lvl = root.GetComponent<Level>();
    ASSERT_NE(lvl, nullptr);
    EXPECT_EQ(lvl->CurBallTypes, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(lvl->RandomSeeds, (std::vector<std::int32_t>{5, 9}));
    EXPECT_EQ(lvl->NumOfPlayerSpots, 6);
    EXPECT_TRUE(lvl->OverrideFirstTimeSpots);
    EXPECT_EQ(lvl->FirstTimeNumOfPlayerSpots, 4);
    // Filled by Level.SetUp at play, not by the file.
    EXPECT_TRUE(lvl->AllPins.empty());
    EXPECT_TRUE(lvl->BallSpawners.empty());
    // The five holders are expected even in this fixed order, and the count is asserted first
    // because the loop fetches children by index.
    ASSERT_EQ(root.GetChildCount(), 5);
    const char* kinds[] = {"Tracks", "Balls", "Groups", "Droppers", "Pins"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(root.GetChild(i).GetName(), kinds[i]);
}

TEST_F(LevelTemplateBuilderTest, TracksHoldTheirPathMeshAndBakedColliders) {
    engine::GameObject& cup = Element("Tracks", "Cup");
    // Relies on Cup being the first track in the file.
    EXPECT_EQ(cup.GetComponent<engine::PathCreator>()->path, data.tracks[0].path);
    const auto* creator = cup.GetComponent<LevelMeshCreator>();
    ASSERT_NE(creator, nullptr);
    EXPECT_EQ(creator->CurExtrudeWidthType, LevelMeshCreator::ExtrudeWidthType::Right);
    EXPECT_TRUE(creator->EnableColliderOtherSide);
    engine::GameObject& holder = Child(cup, "MeshHolder");
    EXPECT_EQ(creator->MeshHolder.Get(), &holder);
    const engine::MeshPtr& mesh = holder.GetComponent<engine::MeshFilter>()->sharedMesh;
    ASSERT_NE(mesh, nullptr);
    const TrackBakeData& bake = *data.FindBake("Cup");
    EXPECT_EQ(mesh->vertices, bake.mesh.vertices);
    EXPECT_EQ(mesh->uv, bake.mesh.uvs);
    // One submesh for each material: the mesh holder must carry three shared materials to match.
    ASSERT_EQ(mesh->GetSubMeshCount(), 3);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(mesh->GetTriangles(s), bake.mesh.triangles[static_cast<size_t>(s)]);
    EXPECT_EQ(holder.GetComponent<engine::MeshRenderer>()->sharedMaterials.size(), 3u);

    // A track carries one edge collider for each baked line, and GetComponent hands back a single
    // component, so the whole component list is walked. The colliders are collected in component
    // order, which must equal the order of the lines in the bake.
    std::vector<const engine::EdgeCollider2D*> edges;
    for (int i = 0; i < cup.GetComponentCount(); ++i)
        if (auto* e = dynamic_cast<const engine::EdgeCollider2D*>(&cup.GetComponentAt(i))) edges.push_back(e);
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_EQ(edges[0]->points, bake.colliders[0]);
    EXPECT_EQ(edges[1]->points, bake.colliders[1]);
    // Without a ramp in the data, the component must be absent altogether.
    EXPECT_EQ(cup.GetComponent<LevelElementSlideRamp>(), nullptr);
}

TEST_F(LevelTemplateBuilderTest, ARampFollowsItsTrack) {
    engine::GameObject& slide = Element("Tracks", "Slide");
    const auto* ramp = slide.GetComponent<LevelElementSlideRamp>();
    ASSERT_NE(ramp, nullptr);
    EXPECT_EQ(ramp->CurSlideDir, LevelElementSlideRamp::SlideDir::Reverse);
    EXPECT_EQ(ramp->SlideForce, 2.0f);
    // The ramp must refer to the mesh creator on its own track object, not to that of another
    // track.
    EXPECT_EQ(ramp->CurPathTool.Get(), slide.GetComponent<LevelMeshCreator>());
    EXPECT_EQ(slide.GetComponent<engine::PathCreator>()->spacing, 0.5f);
}

TEST_F(LevelTemplateBuilderTest, BallsAreCopiesOfTheBallTemplateWithTypeAndPlace) {
    engine::GameObject& balls = Child(level->Root(), "Balls");
    ASSERT_EQ(balls.GetChildCount(), 4);
    // Balls are matched by index, so the children must keep the order of the file's list.
    for (int i = 0; i < 4; ++i) {
        const PlacedBallData& placed = data.balls[static_cast<size_t>(i)];
        engine::GameObject& go = balls.GetChild(i);
        EXPECT_EQ(go.GetName(), placed.name);
        EXPECT_EQ(go.GetTransform().GetLocalPosition(), glm::vec3(placed.position, 0.0f));
        ASSERT_NE(go.GetComponent<Ball>(), nullptr);
        EXPECT_EQ(go.GetComponent<Ball>()->BallType, placed.type);
        EXPECT_NE(go.GetComponent<engine::Rigidbody2D>(), nullptr);
        // The ball type doubles as the index into ballMaterials: a ball of type 2 must show
        // ballMaterials[2]. The renderer is looked up through the children as well, not only on
        // the ball object itself.
        EXPECT_EQ(go.GetComponentInChildren<engine::MeshRenderer>(true)->GetSharedMaterial(),
                  templates.ballMaterials[static_cast<size_t>(placed.type)]);
    }
}

TEST_F(LevelTemplateBuilderTest, GroupsListTheirBallsAndAreTheStartGroups) {
    const auto* ga = Element("Groups", "GA").GetComponent<BallsGroup>();
    ASSERT_NE(ga, nullptr);
    ASSERT_EQ(ga->Balls.size(), 2u);
    // The group must hold the very Ball components that stand under Balls, in the order the file
    // lists them, and not further copies.
    EXPECT_EQ(ga->Balls[0].Get(), Element("Balls", "A1").GetComponent<Ball>());
    EXPECT_EQ(ga->Balls[1].Get(), Element("Balls", "A2").GetComponent<Ball>());
    const Level* lvl = level->Root().GetComponent<Level>();
    ASSERT_EQ(lvl->StartGroups.size(), 2u);
    EXPECT_EQ(lvl->StartGroups[0].Get(), ga);
}

TEST_F(LevelTemplateBuilderTest, DroppersHaveTheirPartsAndSettings) {
    engine::GameObject& go = Element("Droppers", "D1");
    EXPECT_EQ(go.GetTransform().GetLocalPosition(), glm::vec3(1.0f, 5.0f, 0.0f));
    const auto* spawner = go.GetComponent<BallsSpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->NoOfSpawns, 2);
    EXPECT_EQ(spawner->SpawnBallCt, 1);
    EXPECT_FALSE(spawner->SpawnOnStart);
    engine::GameObject& container = Child(go, "Container");
    EXPECT_EQ(spawner->ContainerGo.Get(), &container);
    EXPECT_EQ(spawner->BgCenterGo.Get(), &Child(container, "BgCenter"));
    EXPECT_EQ(spawner->BgLeftGo.Get(), &Child(container, "BgLeft"));
    EXPECT_EQ(spawner->BgRightGo.Get(), &Child(container, "BgRight"));
    EXPECT_EQ(spawner->RemainingText.Get(), Child(container, "RemainingText").GetComponent<engine::TextMesh>());
    // The tile is referred to, not copied: the dropper points at the root of the shared template
    // itself.
    EXPECT_EQ(spawner->BallSpawnerEntryPrefab.Get(), &templates.dropperTile.Root());
    // D1 has the flag off and D2 has it on, so a builder that ignored the setting would fail on
    // one of them.
    EXPECT_TRUE(Element("Droppers", "D2").GetComponent<BallsSpawner>()->SpawnOnStart);
}

TEST_F(LevelTemplateBuilderTest, PinsHoldTheirDropperAndABarOfTheirLength) {
    engine::GameObject& p1 = Element("Pins", "P1");
    EXPECT_EQ(p1.GetLayer(), Constants::PinLayer);
    EXPECT_NEAR(p1.GetTransform().GetLocalEulerAngles().z, 90.0f, 1e-3f);
    const auto* pin = p1.GetComponent<Pin>();
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->CurBallsSpawner.Get(), Element("Droppers", "D1").GetComponent<BallsSpawner>());
    // P2 names no dropper, and its reference must stay null.
    EXPECT_EQ(Element("Pins", "P2").GetComponent<Pin>()->CurBallsSpawner.Get(), nullptr);

    engine::GameObject& container = Child(p1, "Container");
    engine::GameObject& bar = Child(container, "Bar");
    // The bar is placed by its middle. With a length of 1.5 it sits at x = 0.75 and reaches from 0
    // to 1.5, which is where End must be.
    EXPECT_EQ(bar.GetTransform().GetLocalPosition(), glm::vec3(0.75f, 0.0f, 0.0f));
    ASSERT_NE(bar.GetComponent<engine::BoxCollider2D>(), nullptr);
    EXPECT_EQ(bar.GetComponent<engine::BoxCollider2D>()->size, glm::vec2(1.5f, LevelTemplateBuilder::kPinThickness));
    EXPECT_EQ(Child(container, "End").GetTransform().GetLocalPosition(), glm::vec3(1.5f, 0.0f, 0.0f));

    // P3 is ranked first; P1, a hint without a rank, follows it.
    const Level* lvl = level->Root().GetComponent<Level>();
    ASSERT_EQ(lvl->NuxPins.size(), 2u);
    EXPECT_EQ(lvl->NuxPins[0].Get(), Element("Pins", "P3").GetComponent<Pin>());
    EXPECT_EQ(lvl->NuxPins[1].Get(), pin);
}

// Instantiate has to redirect references that point inside the copied tree to the matching parts
// of the copy. Otherwise a level in play would act on the balls and droppers of its template.
TEST_F(LevelTemplateBuilderTest, ACopyRefersToItsOwnParts) {
    engine::GameObject& parked = scene->CreateGameObject("Parked");
    parked.SetActive(false);  // no hooks: only the references are looked at
    engine::GameObject& copy = engine::Instantiate(level->Root(), &parked.GetTransform());
    const auto* group = Child(Child(copy, "Groups"), "GA").GetComponent<BallsGroup>();
    EXPECT_EQ(group->Balls[0].Get(), Child(Child(copy, "Balls"), "A1").GetComponent<Ball>());
    const auto* pin = Child(Child(copy, "Pins"), "P1").GetComponent<Pin>();
    EXPECT_EQ(pin->CurBallsSpawner.Get(), Child(Child(copy, "Droppers"), "D1").GetComponent<BallsSpawner>());
    // P1 is second in NuxPins, behind P3, as in the template.
    EXPECT_EQ(copy.GetComponent<Level>()->NuxPins[1].Get(), pin);
    // The tile template lies outside the level and stays shared.
    EXPECT_EQ(Child(Child(copy, "Droppers"), "D1").GetComponent<BallsSpawner>()->BallSpawnerEntryPrefab.Get(),
              &templates.dropperTile.Root());
}

// A readable dump of a tree: names, poses, component kinds and the fields the file sets.
void Describe(const engine::GameObject& go, int depth, std::ostringstream& out) {
    const engine::Transform& t = go.GetTransform();
    const glm::vec3 p = t.GetLocalPosition();
    const glm::vec3 e = t.GetLocalEulerAngles();
    out << std::string(static_cast<size_t>(depth), ' ') << go.GetName() << " layer " << go.GetLayer() << " at " << p.x
        << "," << p.y << "," << p.z << " rot " << e.z << "\n";
    // Components and children are written in their stored order, so a mere change of order also
    // counts as a difference.
    for (int i = 0; i < go.GetComponentCount(); ++i) {
        const engine::Component& c = go.GetComponentAt(i);
        // The text typeid gives depends on the compiler, which does no harm here because both
        // dumps come from the same program.
        out << std::string(static_cast<size_t>(depth) + 2, ' ') << typeid(c).name();
        if (auto* ball = dynamic_cast<const Ball*>(&c)) out << " type " << ball->BallType;
        if (auto* edge = dynamic_cast<const engine::EdgeCollider2D*>(&c))
            for (const glm::vec2& q : edge->points) out << " " << q.x << "," << q.y;
        // A filter may have no mesh yet, so the pointer is tested before the vertices are counted.
        if (auto* filter = dynamic_cast<const engine::MeshFilter*>(&c); filter && filter->sharedMesh)
            out << " vertices " << filter->sharedMesh->vertices.size();
        if (auto* group = dynamic_cast<const BallsGroup*>(&c))
            for (const auto& b : group->Balls) out << " " << b->GetGameObject().GetName();
        out << "\n";
    }
    // Each level of the tree is indented by one more space, which keeps a child apart from a
    // sibling in the dump.
    for (int i = 0; i < go.GetChildCount(); ++i) Describe(go.GetChild(i), depth + 1, out);
}

std::string Describe(const engine::GameObject& root) {
    std::ostringstream out;
    Describe(root, 0, out);
    return out.str();
}

TEST_F(LevelTemplateBuilderTest, LoadingTwiceGivesTheSameTree) {
    // The file is read a second time too, so the comparison covers loading as well as building.
    const auto again = LevelTemplateBuilder::Build(LevelFile::Load(test::LevelFilePath("valid/full.json")), assets);
    // Makes sure that two separate trees are compared, not one tree with itself.
    EXPECT_NE(&again->Root(), &level->Root());
    EXPECT_EQ(Describe(again->Root()), Describe(level->Root()));
}

TEST_F(LevelTemplateBuilderTest, RefusesUnplayableDataWithoutBuilding) {
    LevelData broken = data;
    // GA lists A1 and A2, so removing the last entry orphans A2. The error must point at the ball,
    // the second in the file's list and hence /balls/1, not at the group that was edited.
    broken.groups[0].balls.pop_back();  // A2 is left in no group
    try {
        LevelTemplateBuilder::Build(broken, assets);
        // Reached only if Build returns normally; an exception of another type is not caught below
        // and fails the test as well.
        FAIL();
    } catch (const LevelFileError& e) {
        EXPECT_EQ(e.JsonPath(), "/balls/1");
    }
}

}  // namespace
}  // namespace tavimo
