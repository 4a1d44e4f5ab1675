#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>

#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Ball/BallsSpawner.h"
#include "Scripts/Game/Common/Constants.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "tests/game/level/LevelFixture.h"

namespace tavimo {
namespace {

using Types = std::vector<std::int32_t>;

class LevelSetupDealTest : public test::LevelFixture {
protected:
    // A regular level with these placed types and droppers of (releases, balls per release).
    engine::GameObject& Regular(const Types& placed, const std::vector<std::pair<int, int>>& droppers,
                                const std::string& name = "Level_00") {
        engine::GameObject& root = NewTemplate(name);
        for (size_t i = 0; i < placed.size(); ++i) AddBall(root, placed[i], {0.5f * static_cast<float>(i), 0.0f, 0.0f});
        for (const auto& [releases, perRelease] : droppers) AddDropper(root, releases, perRelease);
        AddRegular(root);
        return root;
    }

    // Every type on the board after the deal: the placed balls and every dropper's queue.
    std::map<std::int32_t, int> TypesOnLevel() const {
        std::map<std::int32_t, int> counts;
        for (const Ball* ball : CurLevel().GetGameObject().GetComponentsInChildren<Ball>()) ++counts[ball->BallType];
        for (const auto& dropper : CurLevel().BallSpawners)
            for (std::int32_t type : dropper->RemainingBallTypes) ++counts[type];
        return counts;
    }

    static Types Sorted(Types types) {
        std::sort(types.begin(), types.end());
        return types;
    }
};

TEST_F(LevelSetupDealTest, WorkedExampleFillsUpToWholeTriples) {
    Regular({0, 0, 1, 2, 2, 2, 2}, {{4, 2}}).GetComponent<Level>()->RandomSeeds = {7};
    Play(0);

    const Types queue = Queue(0);
    ASSERT_EQ(queue.size(), 8u);
    for (const auto& [type, count] : TypesOnLevel()) EXPECT_EQ(count % 3, 0) << "type " << type << " has " << count;
    // What the placed balls leave of their triples, plus one drawn triple of the fill-up types.
    Types rest = Sorted(queue);
    for (std::int32_t placedRest : {0, 1, 1, 2, 2}) rest.erase(std::find(rest.begin(), rest.end(), placedRest));
    ASSERT_EQ(rest.size(), 3u);
    EXPECT_TRUE(rest[0] == rest[2] && rest[0] >= 0 && rest[0] <= 3) << "one fill-up triple from CurBallTypes";
    // The generator and the order of draws are fixed, so this queue is the level's for seed 7.
    EXPECT_EQ(queue, (Types{2, 2, 0, 1, 2, 1, 2, 2}));
}

TEST_F(LevelSetupDealTest, SameTemplateAndSeedDealTheSameQueues) {
    Regular({0, 1, 1, 3}, {{3, 2}, {2, 3}, {1, 1}});
    Play(0);
    const Types first0 = Queue(0), first1 = Queue(1), first2 = Queue(2);
    Play(0, 1);
    EXPECT_EQ(Queue(0), first0);
    EXPECT_EQ(Queue(1), first1);
    EXPECT_EQ(Queue(2), first2);
}

// The balls the droppers will release are made when the level starts, not in play.
TEST_F(LevelSetupDealTest, EveryDealtBallIsReadyAsASpareWhenTheLevelStarts) {
    Regular({0, 1, 1, 3}, {{3, 2}, {2, 3}});
    for (int play = 0; play < 2; ++play) {
        Play(0, play);
        std::size_t dealt = 0;
        for (const auto& dropper : CurLevel().BallSpawners) dealt += dropper->RemainingBallTypes.size();
        ASSERT_GT(dealt, 0u);
        EXPECT_EQ(BallsManager::Instance().GetSpareCt(), static_cast<int>(dealt)) << "play " << play;
    }
}

TEST_F(LevelSetupDealTest, PlacedTriplesLeaveTheDroppersTwoFillUpTriples) {
    Regular({0, 0, 0, 1, 1, 1}, {{3, 2}}).GetComponent<Level>()->CurBallTypes = {3, 4};
    Play(0);
    const Types queue = Sorted(Queue(0));
    ASSERT_EQ(queue.size(), 6u);
    EXPECT_TRUE(std::all_of(queue.begin(), queue.end(), [](std::int32_t t) { return t == 3 || t == 4; }));
    for (const auto& [type, count] : TypesOnLevel()) EXPECT_EQ(count % 3, 0) << "type " << type;
}

TEST_F(LevelSetupDealTest, FourPlacedOfATypeMakeTwoTriples) {
    Regular({2, 2, 2, 2}, {{1, 2}});
    Play(0);
    EXPECT_EQ(Queue(0), (Types{2, 2}));
}

TEST_F(LevelSetupDealTest, WithoutDroppersNothingIsHandedOutAndPlacedTypesStay) {
    Regular({4, 1, 1}, {});
    Play(0);
    Types placed;
    for (const Ball* ball : CurLevel().GetGameObject().GetComponentsInChildren<Ball>()) placed.push_back(ball->BallType);
    EXPECT_EQ(placed, (Types{4, 1, 1}));
    EXPECT_TRUE(CurLevel().BallSpawners.empty());
    EXPECT_FALSE(setup->HasPendingSpawns());
}

TEST_F(LevelSetupDealTest, InactiveObjectsTakeNoPartInTheDeal) {
    engine::GameObject& root = Regular({0, 0, 0}, {{1, 3}});
    AddBall(root, 1).GetGameObject().SetActive(false);
    AddDropper(root, 5, 5).GetGameObject().SetActive(false);
    Play(0);
    ASSERT_EQ(CurLevel().BallSpawners.size(), 1u);
    EXPECT_EQ(Queue(0).size(), 3u);
    for (const auto& [type, count] : TypesOnLevel()) EXPECT_EQ(count % 3, 0) << "type " << type;
}

// The data the deal must not trip over; the level check refuses such levels before play.
TEST_F(LevelSetupDealTest, AShortListEmptiesTheLastDroppersInsteadOfOverrunning) {
    Regular({0, 0}, {{1, 2}, {1, 1}});  // 5 balls: not a multiple of three
    Play(0);
    EXPECT_EQ(Queue(0), (Types{0}));
    EXPECT_EQ(Dropper(0).RemainingSpawnCt, 1) << "a short queue still empties, so the level can be won";
    EXPECT_TRUE(Queue(1).empty());
    EXPECT_EQ(Dropper(1).RemainingSpawnCt, 0);
    EXPECT_FALSE(Dropper(1).ContainerGo->IsActiveSelf());
}

TEST_F(LevelSetupDealTest, NoFillUpTypesDealsWhatThePlacedBallsLeave) {
    Regular({0, 0}, {{1, 4}}).GetComponent<Level>()->CurBallTypes.clear();
    Play(0);
    EXPECT_EQ(Queue(0), (Types{0}));
}

// The seed serves the deal alone: play after it draws from the clock, so it does not repeat
// from level to level.
TEST_F(LevelSetupDealTest, TheGeneratorIsReseededFromTheClockAfterTheDeal) {
    const bool gameTime = engine::Clock::IsUsingGameTime();
    engine::Clock::UseGameTime(true);  // one clock reading for the level and the test
    Regular({0, 1, 1, 3}, {{3, 2}}).GetComponent<Level>()->RandomSeeds = {7};
    Play(0);
    const engine::Random::State afterDeal = engine::Random::GetState();
    engine::Random::InitState(engine::Clock::TickSeed());
    EXPECT_EQ(engine::Random::GetState(), afterDeal);
    engine::Clock::UseGameTime(gameTime);
}

TEST_F(LevelSetupDealTest, NoSeedsKeepsTheDefaultSeed) {
    Level& level = *Regular({0, 0, 0}, {{1, 3}}).GetComponent<Level>();
    level.RandomSeeds.clear();
    Play(0);
    EXPECT_EQ(CurLevel().CurRandSeed, 0);
    EXPECT_EQ(Queue(0).size(), 3u);
}

}  // namespace
}  // namespace tavimo
