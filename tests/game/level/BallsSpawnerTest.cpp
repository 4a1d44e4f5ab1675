/*
 * Drives a BallsSpawner through its life: SetUp queues ball types and lays out the preview tiles,
 * and each SpawnBalls takes a batch from the front of the queue and makes one group of balls from
 * it. The results are read in three places: the dropper's own tiles, text and counts, the groups
 * manager and the balls manager. Releases need a current level, so the fixture puts one in place
 * before a dropper is made. One test lets game time pass instead, for a dropper that releases by
 * itself.
 */
#include <gtest/gtest.h>

#include "Scripts/Game/Ball/BallsGroup.h"
#include "Scripts/Game/Ball/BallsGroupsManager.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Ball/BallsSpawnerEntry.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/level/LevelFixture.h"

namespace tavimo {
namespace {

using Types = std::vector<std::int32_t>;

// A dropper on a level that is on the board, so that its releases have a level to join.
class BallsSpawnerTest : public test::LevelFixture {
protected:
    BallsSpawnerTest() {
        engine::GameObject& root = setup->GetGameObject().CreateChild("Level_00");
        setup->CurLvl = &root.AddComponent<Level>();
        levelRoot = &root;
    }

    // Places the dropper under the current level. The queue is filled afterwards by SetUp, so a
    // test can set SpawnOnStart in between.
    BallsSpawner& Dropper(std::int32_t releases, std::int32_t perRelease, const glm::vec3& at = glm::vec3(0.0f)) {
        return AddDropper(*levelRoot, releases, perRelease, at);
    }

    // Reads local positions, so the values don't depend on where the dropper stands.
    static std::vector<float> TileXs(const BallsSpawner& dropper) {
        std::vector<float> xs;
        for (const auto& entry : dropper.BallsSpawnerEntries) xs.push_back(entry->GetTransform().GetLocalPosition().x);
        return xs;
    }
    static std::vector<engine::Color> TileCols(const BallsSpawner& dropper) {
        std::vector<engine::Color> cols;
        for (const auto& entry : dropper.BallsSpawnerEntries) cols.push_back(entry->CurSpriteRenderer->color);
        return cols;
    }
    // Asks the balls manager for the colours, so the expectations follow the palette instead of
    // repeating it.
    std::vector<engine::Color> ColsOf(const Types& types) const {
        std::vector<engine::Color> cols;
        for (std::int32_t t : types) cols.push_back(BallsManager::Instance().GetColForBallType(t));
        return cols;
    }
    static size_t GroupCt() { return BallsGroupsManager::Instance().GetBallsGroups().size(); }
    static const std::vector<engine::Ref<Ball>>& Registry() { return BallsManager::Instance().GetBalls(); }

    engine::GameObject* levelRoot = nullptr;
};

TEST_F(BallsSpawnerTest, TilesAndBarAreCentredOnTheHolder) {
    struct Case {
        std::int32_t perRelease;
        std::vector<float> tileXs;
        float barWidth;
    };
    // Tiles stand 0.35 apart around the middle, and the bar runs from the first centre to the
    // last, so its width is (n - 1) * 0.35. For three tiles that gives -0.35, 0 and 0.35 with a
    // bar of 0.7; a single tile has a bar of no width.
    for (const Case& c : {Case{1, {0.0f}, 0.0f}, Case{2, {-0.175f, 0.175f}, 0.35f}, Case{3, {-0.35f, 0.0f, 0.35f}, 0.7f}}) {
        SCOPED_TRACE(c.perRelease);
        BallsSpawner& dropper = Dropper(1, c.perRelease);
        dropper.SetUp(Types(static_cast<size_t>(c.perRelease), 0));
        const std::vector<float> xs = TileXs(dropper);
        ASSERT_EQ(xs.size(), c.tileXs.size());
        for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.tileXs[i], 1e-6f);
        EXPECT_NEAR(dropper.BgCenterGo->GetTransform().GetLocalScale().x, c.barWidth, 1e-6f);
        const glm::vec3 left = dropper.BgLeftGo->GetTransform().GetLocalPosition();
        const glm::vec3 right = dropper.BgRightGo->GetTransform().GetLocalPosition();
        EXPECT_NEAR(left.x, -c.barWidth / 2.0f, 1e-6f);
        EXPECT_NEAR(right.x, c.barWidth / 2.0f, 1e-6f);
        // Only x follows the number of tiles. Losing the z of -0.1 would change how the cap is
        // layered against the other sprites.
        EXPECT_FLOAT_EQ(left.z, -0.1f) << "the caps keep their depth";
        EXPECT_EQ(dropper.BallsSpawnerEntries.front()->GetGameObject().GetParent(), dropper.ContainerGo.Get());
    }
}

TEST_F(BallsSpawnerTest, ReleasesGoInBatchesAndThePreviewFollows) {
    BallsSpawner& dropper = Dropper(3, 2);
    // Three releases of two use up these six types exactly, so the count, the tiles and the queue
    // should run out together.
    dropper.SetUp({0, 1, 2, 3, 4, 0});
    EXPECT_TRUE(dropper.ContainerGo->IsActiveSelf());
    EXPECT_EQ(dropper.RemainingText->text, "3");
    EXPECT_EQ(TileCols(dropper), ColsOf({0, 1}));
    // Taken before the release so that the check is for one group more, whatever the manager
    // already holds.
    const size_t groupsBefore = GroupCt();

    dropper.SpawnBalls();
    ASSERT_EQ(GroupCt(), groupsBefore + 1) << "one new group per release";
    const BallsGroup& group = *BallsGroupsManager::Instance().GetBallsGroups().back();
    ASSERT_EQ(group.Balls.size(), 2u);
    EXPECT_EQ(group.Balls[0]->BallType, 0);
    EXPECT_EQ(group.Balls[1]->BallType, 1);
    EXPECT_EQ(Registry().size(), 2u);
    EXPECT_EQ(dropper.RemainingText->text, "2");
    EXPECT_EQ(TileCols(dropper), ColsOf({2, 3}));
    // The batch leaves from the front and the rest keep their order, so the tiles now show 2 and
    // 3, the next to fall.
    EXPECT_EQ(dropper.RemainingBallTypes, (Types{2, 3, 4, 0}));

    dropper.SpawnBalls();
    dropper.SpawnBalls();
    EXPECT_EQ(Registry().size(), 6u);
    EXPECT_EQ(dropper.RemainingSpawnCt, 0);
    EXPECT_FALSE(dropper.HasPendingSpawns());
    EXPECT_FALSE(dropper.ContainerGo->IsActiveSelf()) << "the holder hides after the last release";
}

TEST_F(BallsSpawnerTest, BallsDropAtTheDropperPlusTheirTileOffset) {
    BallsSpawner& dropper = Dropper(1, 2, {2.0f, 5.0f, 0.0f});
    dropper.SetUp({3, 4});
    dropper.SpawnBalls();
    ASSERT_EQ(Registry().size(), 2u);
    const glm::vec3 second = Registry()[1]->GetTransform().GetPosition();
    // The second of two tiles sits 0.175 right of centre, and 2.0 + 0.175 = 2.175. Height and
    // depth are the dropper's own.
    EXPECT_NEAR(second.x, 2.175f, 1e-5f);
    EXPECT_NEAR(second.y, 5.0f, 1e-5f);
    EXPECT_NEAR(second.z, 0.0f, 1e-5f);
}

TEST_F(BallsSpawnerTest, AnEmptyDropperReleasesNothing) {
    BallsSpawner& dropper = Dropper(1, 2);
    dropper.SetUp({5, 6});
    dropper.SpawnBalls();
    // Counted after the only release, so a further call that made even an empty group would show.
    const size_t groups = GroupCt();
    dropper.SpawnBalls();
    EXPECT_EQ(GroupCt(), groups);
    EXPECT_EQ(Registry().size(), 2u);

    BallsSpawner& neverFilled = Dropper(2, 2);
    // The dropper is set for two releases, but an empty queue overrides that: the count has to be
    // 0, or it would wait for releases that can't come.
    neverFilled.SetUp({});
    EXPECT_EQ(neverFilled.RemainingSpawnCt, 0) << "nothing queued, nothing pending";
    EXPECT_FALSE(neverFilled.ContainerGo->IsActiveSelf());
    neverFilled.SpawnBalls();
    EXPECT_EQ(GroupCt(), groups);
}

TEST_F(BallsSpawnerTest, AShortQueueShowsOnlyTheTilesItFills) {
    BallsSpawner& dropper = Dropper(2, 3);
    // Four types at three per release make two releases, the last one short. The first takes 1, 2
    // and 3, leaving only 4, so the first tile stays visible and the second is hidden.
    dropper.SetUp({1, 2, 3, 4});
    EXPECT_EQ(dropper.RemainingSpawnCt, 2);
    dropper.SpawnBalls();
    EXPECT_EQ(dropper.RemainingText->text, "1");
    EXPECT_TRUE(dropper.BallsSpawnerEntries[0]->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(dropper.BallsSpawnerEntries[1]->GetGameObject().IsActiveSelf());
    dropper.SpawnBalls();
    // Three balls and then one: the last release drops what is left and doesn't wait for a full
    // batch.
    EXPECT_EQ(Registry().size(), 4u);
    EXPECT_FALSE(dropper.HasPendingSpawns());
}

TEST_F(BallsSpawnerTest, ADropperThatStartsOnItsOwnReleasesAfterAShortDelay) {
    BallsSpawner& dropper = Dropper(2, 2);
    // Set before any frame runs, so the dropper already has the flag and a full queue when it
    // starts.
    dropper.SpawnOnStart = true;
    dropper.SetUp({0, 1, 2, 3});
    Tick(2);  // 0.033 s
    EXPECT_TRUE(Registry().empty());
    // The two checks bracket the delay: nothing may fall by the second frame, and the first batch
    // must be out by the fourth.
    Tick(2);  // 0.067 s
    EXPECT_EQ(Registry().size(), 2u);
    EXPECT_EQ(dropper.RemainingSpawnCt, 1);
    // Far longer than the delay, so a release that repeated itself would have lowered the count by
    // now.
    RunFor(1.0);
    EXPECT_EQ(dropper.RemainingSpawnCt, 1) << "only the first release starts by itself";
}

TEST_F(BallsSpawnerTest, ATileTakesTheColourItIsGiven) {
    engine::GameObject& go = scene->CreateGameObject("Tile");
    BallsSpawnerEntry& entry = go.AddComponent<BallsSpawnerEntry>();
    entry.ApplyCol({0.1f, 0.2f, 0.3f, 0.4f});  // no sprite yet: nothing to colour
    entry.CurSpriteRenderer = &go.AddComponent<engine::SpriteRenderer>();
    entry.ApplyCol({0.1f, 0.2f, 0.3f, 0.4f});
    // An exact comparison, alpha included: the colour has to arrive unchanged, not blended with
    // what the sprite had.
    EXPECT_EQ(entry.CurSpriteRenderer->color, (engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
}

}  // namespace
}  // namespace tavimo
