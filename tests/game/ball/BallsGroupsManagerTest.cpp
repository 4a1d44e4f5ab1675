/*
 * Small boards placed by hand put the ball group manager through its split and merge rules, and
 * check which balls each group lists, in which order, and which group each ball names. Most tests
 * place balls and groups, register and settle them, then freeze a ball, give it a speed or set it
 * spawning again. They then run one pass alone, to see its rule by itself, or a whole frame, to
 * see how the passes follow each other. A split adds its new group at the end of the manager's
 * list and a merge leaves the absorbed group's entry in place, so the checks find groups by index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ball/BallFixture.h"

// Bodies here are in no physics world, so they stay where they are put and report the
// velocity a test gives them.

namespace tavimo {
namespace {

using Balls = std::vector<Ball*>;

class BallsGroupsManagerTest : public test::BallFixture {
protected:
    BallsGroupsManagerTest() : groups(BallsGroupsManager::Instance()) {}

    // Registers the placed balls and groups as a level start does, then lets them settle.
    void StartLevel() {
        BallsManager::Instance().SetUp();
        // Settling is the last step, so a test that wants a spawning ball has to set that state
        // after this call.
        for (const auto& ball : BallsManager::Instance().GetBalls()) Settle(*ball);
    }

    // The index is a place in the manager's list. A place past the end throws, and the entry must
    // still hold a group: that of an absorbed and destroyed one reads as null.
    BallsGroup& Group(std::size_t index) const { return *groups.GetBallsGroups().at(index); }
    std::size_t GroupCount() const { return groups.GetBallsGroups().size(); }

    // Only the length of the velocity matters here, so it all goes along x. The ball needs its
    // body, so the tests use this on balls they have not frozen.
    static void SetSpeed(Ball& ball, float speed) { ball.GetCurRb()->SetVelocity({speed, 0.0f}); }

    // One shared instance serves every round of a looping test. Such tests hand SetUp their own
    // groups each round, which replaces the list and keeps the expected counts the same.
    BallsGroupsManager& groups;
};

TEST_F(BallsGroupsManagerTest, BallsUpToOneUnitApartAreConnected) {
    struct Case {
        glm::vec3 other;
        bool connected;
    };
    // The limit is inclusive and counts z as well: 1.0 along z connects, 1.01 does not. Two balls
    // on the same spot, at distance 0, are connected too.
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f}, true},  {{1.01f, 0.0f, 0.0f}, false}, {{0.0f, -1.0f, 0.0f}, true},
        {{0.0f, 0.0f, 1.0f}, true},  {{0.0f, 0.0f, 1.01f}, false}, {{0.0f, 0.0f, 0.0f}, true},
    };
    Ball& a = PlaceBall({0.0f, 0.0f, 0.0f});
    for (const Case& c : cases) {
        Ball& b = PlaceBall(c.other);
        EXPECT_EQ(BallsGroupsManager::AreConnected(a, b), c.connected) << c.other.x << " " << c.other.y << " " << c.other.z;
        // The answer must not depend on which ball comes first, since a cluster may grow across a
        // pair from either end.
        EXPECT_EQ(BallsGroupsManager::AreConnected(b, a), c.connected);
    }
}

TEST_F(BallsGroupsManagerTest, AChainOfCloseBallsIsOneCluster) {
    Ball& a = PlaceBall({0.0f, 0.0f, 0.0f});
    Ball& b = PlaceBall({0.9f, 0.0f, 0.0f});
    Ball& c = PlaceBall({1.8f, 0.0f, 0.0f});
    // c is listed before b but lies 1.8 from a, so the first look from a passes it over. a takes b
    // at 0.9, then b takes c at 0.9, which gives a, b, c and not the list order.
    BallsGroup& g = PlaceGroup({&a, &c, &b});
    EXPECT_TRUE(groups.AreBallsConnected(g.Balls));
    const auto& clusters = groups.SplitBallsConnected(g.Balls);
    ASSERT_EQ(clusters.size(), 1u);
    EXPECT_EQ(clusters[0], (Balls{&a, &b, &c}));  // in the order the growth found them
}

TEST_F(BallsGroupsManagerTest, ClustersComeInTheOrderOfTheirFirstBall) {
    Ball& a = PlaceBall({0.0f, 0.0f, 0.0f});
    Ball& far = PlaceBall({5.0f, 0.0f, 0.0f});
    Ball& b = PlaceBall({0.5f, 0.0f, 0.0f});
    Ball& farther = PlaceBall({9.0f, 0.0f, 0.0f});
    // The pair a and b is 0.5 apart with farther listed between them. Their cluster takes its
    // place from a, so it comes second even though b is last in the list.
    BallsGroup& g = PlaceGroup({&far, &a, &farther, &b});
    EXPECT_FALSE(groups.AreBallsConnected(g.Balls));
    const auto& clusters = groups.SplitBallsConnected(g.Balls);
    ASSERT_EQ(clusters.size(), 3u);
    EXPECT_EQ(clusters[0], (Balls{&far}));
    EXPECT_EQ(clusters[1], (Balls{&a, &b}));
    EXPECT_EQ(clusters[2], (Balls{&farther}));
}

TEST_F(BallsGroupsManagerTest, ARestingGroupSplitsByDistanceAndTheFirstBallKeepsTheGroup) {
    for (const char* order : {"ABC", "CAB"}) {
        SCOPED_TRACE(order);
        Ball& a = PlaceBall({0.0f, 0.0f, 0.0f});
        Ball& b = PlaceBall({0.5f, 0.0f, 0.0f});
        // c is about 3.01 from both a and b, so the clusters are the pair and c alone. Listed
        // first, c keeps the group and the larger pair has to move: order decides, not size.
        Ball& c = PlaceBall({0.25f, 3.0f, 0.0f});
        const bool cFirst = std::string(order) == "CAB";
        BallsGroup& g = cFirst ? PlaceGroup({&c, &a, &b}) : PlaceGroup({&a, &b, &c});
        // This empty group takes index 1, so finding the new group at index 2 shows that it went
        // to the end of the list and not next to g.
        BallsGroup& other = PlaceGroup({});
        groups.SetUp({&g, &other});
        for (Ball* ball : {&a, &b, &c}) {
            ball->SetUp(&g);
            // A ball still spawning would hold the whole group together, and the distance split
            // would do nothing.
            Settle(*ball);
        }
        groups.TryAndSplitGroups_Dist();
        ASSERT_EQ(GroupCount(), 3u);  // the new group comes after every existing one
        BallsGroup& made = Group(2);
        EXPECT_EQ(made.GetGameObject().GetParent(), &LevelObject());
        const Balls kept = cFirst ? Balls{&c} : Balls{&a, &b};
        const Balls moved = cFirst ? Balls{&a, &b} : Balls{&c};
        EXPECT_EQ(Members(g), kept);
        EXPECT_EQ(Members(made), moved);
        for (Ball* ball : kept) EXPECT_EQ(ball->GetCurBallsGroup(), &g);
        for (Ball* ball : moved) EXPECT_EQ(ball->GetCurBallsGroup(), &made);
    }
}

TEST_F(BallsGroupsManagerTest, TheSpeedSplitCutsTheFrozenBallsFromTheStillOnes) {
    Ball& a = PlaceBall({0.0f, 0.0f, 0.0f});
    Ball& b = PlaceBall({0.5f, 0.0f, 0.0f});
    // Neighbours are 0.5 apart, so the three form one cluster and distance gives no reason to cut.
    Ball& c = PlaceBall({1.0f, 0.0f, 0.0f});
    BallsGroup& g = PlaceGroup({&a, &b, &c});
    StartLevel();
    a.MakeKinematic();
    c.MakeKinematic();
    SetSpeed(b, 0.05f);
    groups.TryAndSplitGroups_Speed();
    ASSERT_EQ(GroupCount(), 2u);
    // The frozen balls stay together in g although b, the ball between them, has left. This pass
    // sorts by state and does not look at touching.
    EXPECT_EQ(Members(g), (Balls{&a, &c}));
    EXPECT_EQ(Members(Group(1)), (Balls{&b}));
    EXPECT_EQ(b.GetCurBallsGroup(), &Group(1));
    EXPECT_EQ(a.GetCurBallsGroup(), &g);
}

TEST_F(BallsGroupsManagerTest, TheSpeedSplitLeavesAnAllFrozenGroupAlone) {
    Ball& a = PlaceBall({0.0f, 0.0f, 0.0f});
    // The balls are 3.0 apart, which the distance split would cut. The speed split needs a still
    // ball beside a frozen one and finds none.
    Ball& b = PlaceBall({3.0f, 0.0f, 0.0f});
    BallsGroup& g = PlaceGroup({&a, &b});
    StartLevel();
    a.MakeKinematic();
    b.MakeKinematic();
    groups.TryAndSplitGroups_Speed();
    EXPECT_EQ(GroupCount(), 1u);
    EXPECT_EQ(Members(g), (Balls{&a, &b}));
}

// 0.1 is the threshold: the speed split wants strictly slower, the others allow it.
TEST_F(BallsGroupsManagerTest, TheThresholdSpeedIsMovingForTheSpeedSplitAndRestingOtherwise) {
    struct Case {
        float speed;
        bool speedSplit;
        bool restingForDistance;
        bool mergeable;
    };
    const Case cases[] = {
        {0.0f, true, true, true},
        {0.05f, true, true, true},
        {0.1f, false, true, true},
        {0.11f, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        Ball& frozen = PlaceBall({0.0f, 0.0f, 0.0f});
        Ball& still = PlaceBall({0.5f, 0.0f, 0.0f});
        BallsGroup& g = PlaceGroup({&frozen, &still});
        groups.SetUp({&g});
        for (Ball* ball : {&frozen, &still}) {
            ball->SetUp(&g);
            Settle(*ball);
        }
        frozen.MakeKinematic();
        SetSpeed(still, c.speed);
        // Both questions come before the split. At 0.05 the split moves the still ball out, and g
        // would then hold only the frozen one and say nothing about the speed.
        EXPECT_EQ(groups.ShouldCheckForSplit(g), c.restingForDistance);
        EXPECT_EQ(BallsGroupsManager::EligibleForMerge(still), c.mergeable);
        groups.TryAndSplitGroups_Speed();
        EXPECT_EQ(GroupCount(), c.speedSplit ? 2u : 1u);
    }
}

TEST_F(BallsGroupsManagerTest, TheEarlierGroupAbsorbsATouchingOneWhichStaysListedEmpty) {
    Ball& a = PlaceBall({0.0f, 0.0f, 0.0f});
    Ball& b = PlaceBall({0.8f, 0.0f, 0.0f});
    BallsGroup& g1 = PlaceGroup({&a}, "G1");
    BallsGroup& g2 = PlaceGroup({&b}, "G2");
    StartLevel();
    // The merge only marks the absorbed object for destruction, so g2 can be read until the next
    // frame. After that the reference is dead, and this Ref tells that the group is gone.
    engine::Ref<BallsGroup> g2Ref(&g2);
    groups.TryAndMergeGroups();
    EXPECT_EQ(Members(g1), (Balls{&a, &b}));
    EXPECT_TRUE(g2.Balls.empty());
    EXPECT_EQ(b.GetCurBallsGroup(), &g1);
    EXPECT_TRUE(g2.GetGameObject().IsDestroyPending());
    Tick();
    EXPECT_FALSE(g2Ref);
    ASSERT_EQ(GroupCount(), 2u);
    EXPECT_EQ(groups.GetBallsGroups()[0], &g1);
    EXPECT_EQ(groups.GetBallsGroups()[1].Get(), nullptr);  // the absorbed group reads as gone
    EXPECT_EQ(Members(g1), (Balls{&a, &b}));
}

TEST_F(BallsGroupsManagerTest, ThreeTouchingGroupsBecomeOneOverTwoFrames) {
    Ball& a = PlaceBall({0.0f, 0.0f, 0.0f});
    Ball& b = PlaceBall({0.8f, 0.0f, 0.0f});
    // c is about 0.72 from both a and b, so every pair touches from the start. One merge pass
    // still joins just two groups: a meets b first, and c waits for the next frame.
    Ball& c = PlaceBall({0.4f, 0.6f, 0.0f});
    BallsGroup& g1 = PlaceGroup({&a});
    PlaceGroup({&b});
    BallsGroup& g3 = PlaceGroup({&c});
    StartLevel();
    Tick();
    EXPECT_EQ(Members(g1), (Balls{&a, &b}));
    EXPECT_EQ(Members(g3), (Balls{&c}));
    Tick();
    EXPECT_EQ(Members(g1), (Balls{&a, &b, &c}));
    EXPECT_EQ(c.GetCurBallsGroup(), &g1);
}

TEST_F(BallsGroupsManagerTest, ASpawningBallIsNeverMergedAndHoldsItsGroupTogether) {
    Ball& a = PlaceBall({0.0f, 0.0f, 0.0f});
    Ball& b = PlaceBall({0.5f, 0.0f, 0.0f});
    Ball& far = PlaceBall({4.0f, 0.0f, 0.0f});
    // Two changes are due at once: far is 4.0 from a and should be cut off, and it is 0.5 from
    // neighbour and should merge. While far is spawning, neither may happen.
    Ball& neighbour = PlaceBall({4.5f, 0.0f, 0.0f});
    BallsGroup& g = PlaceGroup({&a, &b, &far});
    BallsGroup& other = PlaceGroup({&neighbour});
    StartLevel();
    far.AliveTime = engine::Time::time;  // set up just now
    groups.TryAndSplitGroups_Dist();
    groups.TryAndMergeGroups();
    EXPECT_EQ(GroupCount(), 2u);
    EXPECT_EQ(Members(g), (Balls{&a, &b, &far}));
    EXPECT_EQ(Members(other), (Balls{&neighbour}));
    Settle(far);
    // Only the split runs now, so far ends up alone in a new group and not yet joined to
    // neighbour.
    groups.TryAndSplitGroups_Dist();
    ASSERT_EQ(GroupCount(), 3u);
    EXPECT_EQ(Members(g), (Balls{&a, &b}));
    EXPECT_EQ(Members(Group(2)), (Balls{&far}));
}

// Being frozen does not end the settle window: the spawning test comes first.
TEST_F(BallsGroupsManagerTest, AFrozenBallInsideItsSettleWindowStillHoldsItsGroupTogether) {
    Ball& a = PlaceBall({0.0f, 0.0f, 0.0f});
    Ball& far = PlaceBall({4.0f, 0.0f, 0.0f});
    BallsGroup& g = PlaceGroup({&a, &far});
    StartLevel();
    far.MakeKinematic();
    // At an age of 0.45 far still counts as spawning, and at 0.5 it no longer does. It is frozen
    // both times, so only the age makes the difference.
    far.AliveTime = engine::Time::time - 0.45f;
    groups.TryAndSplitGroups_Dist();
    EXPECT_EQ(GroupCount(), 1u);
    far.AliveTime = engine::Time::time - 0.5f;
    groups.TryAndSplitGroups_Dist();
    ASSERT_EQ(GroupCount(), 2u);
    EXPECT_EQ(Members(g), (Balls{&a}));
}

TEST_F(BallsGroupsManagerTest, ASpawningBallStillTakesPartInASpeedSplit) {
    Ball& a = PlaceBall({0.0f, 0.0f, 0.0f});
    Ball& b = PlaceBall({0.5f, 0.0f, 0.0f});
    BallsGroup& g = PlaceGroup({&a, &b});
    StartLevel();
    a.MakeKinematic();
    // Spawning holds off the distance split and the merge, but not this pass: b is cut from the
    // frozen a without settling first.
    b.IsSpawnAnimating = true;
    groups.TryAndSplitGroups_Speed();
    ASSERT_EQ(GroupCount(), 2u);
    EXPECT_EQ(Members(g), (Balls{&a}));
    EXPECT_EQ(Members(Group(1)), (Balls{&b}));
}

TEST_F(BallsGroupsManagerTest, AnEmptyGroupIsNeverSplitOrMerged) {
    Ball& a = PlaceBall({0.0f, 0.0f, 0.0f});
    BallsGroup& empty = PlaceGroup({});
    BallsGroup& g = PlaceGroup({&a});
    StartLevel();
    // Unlike an absorbed group, one that was empty from the start is not destroyed, so it can
    // still be read after three frames.
    Tick(3);
    EXPECT_EQ(GroupCount(), 2u);
    EXPECT_TRUE(empty.Balls.empty());
    EXPECT_EQ(Members(g), (Balls{&a}));
}

// Level data may list a ball twice; merging its own group into itself would empty it.
TEST_F(BallsGroupsManagerTest, ABallListedByTwoGroupsNeverEmptiesItsOwnGroup) {
    Ball& x = PlaceBall({0.0f, 0.0f, 0.0f});
    Ball& y = PlaceBall({0.5f, 0.0f, 0.0f});
    BallsGroup& g1 = PlaceGroup({&x, &y});
    // From this group's side, x touches y at 0.5 and y is not in its list, so the pair looks ready
    // to merge. Both balls name g1, however, so the merge has to pass it over.
    PlaceGroup({&x});
    StartLevel();
    groups.TryAndMergeGroups();
    EXPECT_EQ(Members(g1), (Balls{&x, &y}));
    EXPECT_FALSE(g1.GetGameObject().IsDestroyPending());
}

TEST_F(BallsGroupsManagerTest, AFrameRunsTheSpeedSplitBeforeTheDistanceSplit) {
    Ball& a = PlaceBall({0.0f, 0.0f, 0.0f});
    Ball& b = PlaceBall({0.5f, 0.0f, 0.0f});
    Ball& c = PlaceBall({3.0f, 0.0f, 0.0f});
    BallsGroup& g = PlaceGroup({&a, &b, &c});
    StartLevel();
    a.MakeKinematic();
    Tick();  // the still part [b, c] is cut off, then cut apart, in the same frame
    ASSERT_EQ(GroupCount(), 3u);
    EXPECT_EQ(Members(g), (Balls{&a}));
    // The indexes show the order of the passes. With the distance split first, c would be cut off
    // before b and would stand at index 1.
    EXPECT_EQ(Members(Group(1)), (Balls{&b}));
    EXPECT_EQ(Members(Group(2)), (Balls{&c}));
}

TEST_F(BallsGroupsManagerTest, NewGroupsBelongToTheLevelOrElseToTheManager) {
    BallsGroup* listed = groups.SpawnNewBallsGroup(true);
    // With false the group is made but not listed, so the count below stays at 1.
    BallsGroup* unlisted = groups.SpawnNewBallsGroup(false);
    EXPECT_EQ(listed->GetGameObject().GetParent(), &LevelObject());
    EXPECT_TRUE(listed->Balls.empty());
    ASSERT_EQ(GroupCount(), 1u);
    EXPECT_EQ(groups.GetBallsGroups()[0], listed);
    EXPECT_EQ(unlisted->GetGameObject().GetParent(), &LevelObject());
    // With no current level there is no level object to hold the group, so the manager's own
    // object becomes the parent.
    LevelSetup::Instance().CurLvl = nullptr;
    EXPECT_EQ(groups.SpawnNewBallsGroup(false)->GetGameObject().GetParent(), &groups.GetGameObject());
}

}  // namespace
}  // namespace tavimo
