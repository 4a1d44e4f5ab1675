/*
 * Checks how a path authored in an object's local space becomes world-space points, and how tools
 * on the same or another object learn that it changed. The creator compares nothing aloud: tests
 * change its fields or move its transform, then ask for the path or revision and expect the new
 * state. Tools hear of changes during a frame, so those tests tick before counting.
 */
#include "engine/path/PathCreator.h"

#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "engine/path/PathSceneTool.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectVec.h"

namespace engine {
namespace {

using tavimo::test::VecNear;

class CountingTool : public PathSceneTool {
public:
    int updates = 0;
    void PathUpdated() override { ++updates; }
};

class PathCreatorTest : public tavimo::test::EngineFixture {
protected:
    PathCreator& MakeTrack(GameObject& go) {
        auto& creator = go.AddComponent<PathCreator>();
        // The spacing is far longer than the one-unit line, so the path has just its two end
        // points until a test lowers it.
        creator.path = AuthoredPath::Polyline({{0, 0, 0}, {1, 0, 0}});
        creator.spacing = 10.0f;
        return creator;
    }
};

TEST_F(PathCreatorTest, ThePathIsInWorldSpaceAndFollowsTheObject) {
    auto& parent = scene->CreateGameObject("level");
    auto& track = parent.CreateChild("track");
    parent.GetTransform().SetPosition({0, 3, 0});
    track.GetTransform().SetLocalPosition({1, 0, 0});
    const PathCreator& creator = MakeTrack(track);
    // The end anchor (1, 0, 0) plus the local offset (1, 0, 0) and the parent's (0, 3, 0) gives
    // (2, 3, 0).
    EXPECT_TRUE(VecNear(creator.GetPath().GetPoint(1), {2, 3, 0}));

    const auto before = creator.GetRevision();
    EXPECT_EQ(creator.GetRevision(), before);  // nothing changed, nothing rebuilt
    parent.GetTransform().SetPosition({0, -1, 0});
    EXPECT_TRUE(VecNear(creator.GetPath().GetPoint(1), {2, -1, 0}));
    EXPECT_EQ(creator.GetRevision(), before + 1);
}

TEST_F(PathCreatorTest, EditingThePathOrItsSpacingRebuildsIt) {
    PathCreator& creator = MakeTrack(scene->CreateGameObject("track"));
    ASSERT_EQ(creator.GetPath().NumPoints(), 2);
    creator.spacing = 0.25f;
    // One unit at 0.25 makes four intervals, hence five points; a second unit-long segment adds
    // four more, and the last has index 8.
    EXPECT_EQ(creator.GetPath().NumPoints(), 5);
    creator.path.anchors.push_back({{1, 1, 0}});
    EXPECT_EQ(creator.GetPath().NumPoints(), 9);
    EXPECT_TRUE(VecNear(creator.GetPath().GetPoint(8), {1, 1, 0}));
}

TEST_F(PathCreatorTest, AToolHearsOfChangesOnceWhileAutoUpdating) {
    auto& track = scene->CreateGameObject("track");
    PathCreator& creator = MakeTrack(track);
    auto& tool = track.AddComponent<CountingTool>();  // no Ref set: follows the creator beside it
    Tick();
    EXPECT_EQ(tool.updates, 0);
    creator.path.closed = true;
    // The second frame would raise the count again if one change were reported twice.
    Tick(2);
    EXPECT_EQ(tool.updates, 1);
    track.GetTransform().SetPosition({0, 1, 0});
    Tick();
    EXPECT_EQ(tool.updates, 2);

    tool.autoUpdate = false;
    creator.path.closed = false;
    Tick();
    EXPECT_EQ(tool.updates, 2);
}

TEST_F(PathCreatorTest, AToolFollowsTheHolderItIsGivenOrNone) {
    PathCreator& creator = MakeTrack(scene->CreateGameObject("holder"));
    auto& tool = scene->CreateGameObject("tool").AddComponent<CountingTool>();
    EXPECT_EQ(tool.GetPath().NumPoints(), 0);
    tool.pathCreator = &creator;
    // Comparing addresses shows that the tool hands out the creator's own path, not a copy.
    EXPECT_EQ(&tool.GetPath(), &creator.GetPath());
    Destroy(creator.GetGameObject());
    Tick();
    EXPECT_EQ(tool.GetPath().NumPoints(), 0);
}

TEST_F(PathCreatorTest, DestroyingAToolNotifiesItsOwnObserversOnly) {
    auto& track = scene->CreateGameObject("track");
    MakeTrack(track);
    auto& tool = track.AddComponent<CountingTool>();
    int calls = 0;
    tool.onDestroyed.Connect([&] { ++calls; });
    // The copy is made after the observer was connected; its destruction leaves the count at zero,
    // so connections are not cloned.
    GameObject& copy = Instantiate(track);
    Destroy(copy);
    Tick();
    EXPECT_EQ(calls, 0);
    Destroy(tool);
    Tick();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
