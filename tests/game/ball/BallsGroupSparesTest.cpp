// Groups a release or a split makes come from spares readied when the level starts, and a
// group a merge absorbs goes back to them; nothing of it may show in what the groups do.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "tests/game/ball/BallFixture.h"

namespace tavimo {
namespace {

using Balls = std::vector<Ball*>;

class BallsGroupSparesTest : public test::BallFixture {
protected:
    BallsGroupSparesTest() : groups(BallsGroupsManager::Instance()), balls(BallsManager::Instance()) {
        balls.BallPrefab = &ballTemplate.Root();
    }

    // As a level's start does: the droppers' balls are dealt, then the level's are listed.
    void StartLevel(int dealt) {
        balls.PrepareSpares(dealt);
        balls.SetUp();
        for (const auto& ball : balls.GetBalls()) Settle(*ball);
    }

    // A group made in play, holding `members` as a release would.
    BallsGroup& GroupInPlay(const Balls& members) {
        BallsGroup& group = *groups.SpawnNewBallsGroup(true);
        for (Ball* ball : members) {
            group.Balls.emplace_back(ball);
            ball->SetCurBallsGroup(&group);
        }
        return group;
    }

    BallsGroupsManager& groups;
    BallsManager& balls;
};

TEST_F(BallsGroupSparesTest, ALevelStartReadiesAGroupWithRoomForEveryBallItCanHold) {
    PlaceBall({0.0f, 0.0f, 0.0f});
    PlaceBall({3.0f, 0.0f, 0.0f});
    BallsGroup& placed = PlaceGroup({});
    StartLevel(3);
    const int balls = 2 + 3;
    ASSERT_EQ(groups.GetSpareCt(), balls);
    ASSERT_EQ(groups.GetBallsGroups().size(), 1u) << "spares are not the level's own groups";
    EXPECT_GE(placed.Balls.capacity(), static_cast<std::size_t>(balls));

    const int children = LevelObject().GetChildCount();
    for (int i = 0; i < balls; ++i) {
        BallsGroup* group = groups.SpawnNewBallsGroup(true);
        EXPECT_TRUE(group->GetGameObject().IsActiveInHierarchy());
        EXPECT_EQ(group->GetGameObject().GetParent(), &LevelObject());
        EXPECT_EQ(group->GetGameObject().GetName(), "BallsGroup");
        EXPECT_TRUE(group->Balls.empty());
        EXPECT_GE(group->Balls.capacity(), static_cast<std::size_t>(balls));
        EXPECT_EQ(groups.GetBallsGroups().back(), group) << "listed at the end, as a new group";
    }
    EXPECT_EQ(LevelObject().GetChildCount(), children) << "every group came from the spares";
    EXPECT_EQ(groups.GetSpareCt(), 0);
    groups.SpawnNewBallsGroup(true);
    EXPECT_EQ(LevelObject().GetChildCount(), children + 1) << "with none left, a group is made as before";
}

// Two rows of four touching groups become two groups, one merge a frame; the list that takes
// the others in never moves, for a group of the level file as for one made in play.
TEST_F(BallsGroupSparesTest, MergesNeverMoveTheListThatTakesTheOthersIn) {
    std::vector<Balls> rows(2);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i) rows[row].push_back(&PlaceBall({0.8f * i, 5.0f * row, 0.0f}));
    BallsGroup& placed = PlaceGroup({rows[0][0]});
    StartLevel(0);
    BallsGroup& made = GroupInPlay({rows[1][0]});
    for (int row = 0; row < 2; ++row)
        for (int i = 1; i < 4; ++i) GroupInPlay({rows[row][i]});
    const engine::Ref<Ball>* placedList = placed.Balls.data();
    const engine::Ref<Ball>* madeList = made.Balls.data();
    Tick(7);
    EXPECT_EQ(Members(placed), rows[0]);
    EXPECT_EQ(Members(made), rows[1]);
    EXPECT_EQ(placed.Balls.data(), placedList);
    EXPECT_EQ(made.Balls.data(), madeList);
}

// A split's new part is a spare too, listed after the group it leaves, as a made one would be.
TEST_F(BallsGroupSparesTest, ASplitTakesItsNewGroupFromTheSpares) {
    Ball& a = PlaceBall({0.0f, 0.0f, 0.0f});
    Ball& far = PlaceBall({5.0f, 0.0f, 0.0f});
    StartLevel(0);
    BallsGroup& group = GroupInPlay({&a, &far});
    const int spares = groups.GetSpareCt();
    const int children = LevelObject().GetChildCount();
    groups.TryAndSplitGroups_Dist();

    EXPECT_EQ(Members(group), (Balls{&a}));
    ASSERT_EQ(groups.GetBallsGroups().size(), 2u);
    BallsGroup* part = groups.GetBallsGroups()[1].Get();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(Members(*part), (Balls{&far}));
    EXPECT_EQ(far.GetCurBallsGroup(), part);
    EXPECT_EQ(groups.GetSpareCt(), spares - 1);
    EXPECT_EQ(LevelObject().GetChildCount(), children) << "no group was made";
}

TEST_F(BallsGroupSparesTest, AnAbsorbedGroupIsGoneAtOnceAndComesBackAsANewOne) {
    Ball& a = PlaceBall({0.0f, 0.0f, 0.0f});
    Ball& b = PlaceBall({0.8f, 0.0f, 0.0f});
    StartLevel(0);
    BallsGroup& ga = GroupInPlay({&a});
    BallsGroup& gb = GroupInPlay({&b});
    gb.ConnectedCheck = 5;
    gb.ConnectedCount = 1;
    const engine::Ref<BallsGroup> absorbed(&gb);
    const int spares = groups.GetSpareCt();
    groups.TryAndMergeGroups();

    EXPECT_EQ(Members(ga), (Balls{&a, &b}));
    EXPECT_EQ(b.GetCurBallsGroup(), &ga);
    EXPECT_FALSE(absorbed) << "at once, as a destroyed group reads from the frame's end";
    ASSERT_EQ(groups.GetBallsGroups().size(), 2u);
    EXPECT_EQ(groups.GetBallsGroups()[1].Get(), nullptr) << "still listed, as gone";
    EXPECT_FALSE(gb.GetGameObject().IsActiveSelf());
    EXPECT_FALSE(gb.GetGameObject().IsDestroyPending());
    EXPECT_EQ(groups.GetSpareCt(), spares + 1);

    BallsGroup* next = groups.SpawnNewBallsGroup(true);
    EXPECT_EQ(next, &gb) << "the spare taken back serves again";
    EXPECT_TRUE(next->Balls.empty());
    EXPECT_EQ(next->ConnectedCheck, 0u) << "with nothing remembered of its old self";
    EXPECT_EQ(next->ConnectedCount, -1);
    EXPECT_FALSE(absorbed) << "old handles never see the new group";
    ASSERT_EQ(groups.GetBallsGroups().size(), 3u);
    EXPECT_EQ(groups.GetBallsGroups()[1].Get(), nullptr);
    EXPECT_EQ(groups.GetBallsGroups()[2], next);
    Tick(2);
    EXPECT_EQ(Members(ga), (Balls{&a, &b}));
}

// A ball released next to another and merged with it, again and again: the list of groups
// fills with the absorbed ones, which then make way for the next, and it never grows.
TEST_F(BallsGroupSparesTest, AFullListOfGroupsLetsTheGoneOnesGoInsteadOfGrowing) {
    Ball& a = PlaceBall({0.0f, 0.0f, 0.0f});
    Ball& b = PlaceBall({0.8f, 0.0f, 0.0f});
    StartLevel(0);
    BallsGroup& kept = GroupInPlay({&a});
    const std::vector<engine::Ref<BallsGroup>>& listed = groups.GetBallsGroups();
    const engine::Ref<BallsGroup>* list = listed.data();
    const std::size_t room = listed.capacity();
    while (listed.size() < room) {
        GroupInPlay({&b});
        groups.TryAndMergeGroups();
        ASSERT_EQ(Members(kept), (Balls{&a, &b}));
        kept.Balls.pop_back();
    }
    BallsGroup& next = GroupInPlay({&b});
    EXPECT_EQ(listed.data(), list);
    EXPECT_EQ(listed.capacity(), room);
    ASSERT_EQ(listed.size(), 2u) << "only the live groups are left";
    EXPECT_EQ(listed[0], &kept);
    EXPECT_EQ(listed[1], &next);
}

// Releases of four balls drop into a funnel onto the level's own two balls and merge with
// them as they settle: no group object is made, and neither the list of groups nor any
// group's list of balls moves, so the groups allocate nothing in play.
class BallsGroupSparesInPlayTest : public BallsGroupSparesTest {
protected:
    BallsGroupSparesInPlayTest() {
        loop->onPhysicsStep = [this](float dt) { world.Step(dt); };
        auto& funnel = LevelObject().CreateChild("Funnel").AddComponent<engine::EdgeCollider2D>();
        funnel.SetPoints({{-4.0f, 4.0f}, {0.0f, 0.0f}, {4.0f, 4.0f}});
    }

    void Release(int index) {
        BallsGroup* group = groups.SpawnNewBallsGroup(true);
        for (int i = 0; i < kPerRelease; ++i)
            balls.SpawnRandBall(group, i, 0, {0.6f * static_cast<float>(i) - 1.0f, 5.0f + static_cast<float>(index), 0.0f});
    }

    static constexpr int kReleases = 3;
    static constexpr int kPerRelease = 4;
    engine::PhysicsWorld2D world{*scene};
};

TEST_F(BallsGroupSparesInPlayTest, ALevelsGroupsNeverAllocateInPlay) {
    const std::vector<engine::Ref<BallsGroup>> own{&PlaceGroup({&PlaceBall({-0.3f, 0.6f, 0.0f})}),
                                                   &PlaceGroup({&PlaceBall({0.3f, 0.6f, 0.0f})})};
    StartLevel(kReleases * kPerRelease);
    const int children = LevelObject().GetChildCount();
    const engine::Ref<BallsGroup>* list = groups.GetBallsGroups().data();
    const std::vector<const engine::Ref<Ball>*> ownLists{own[0]->Balls.data(), own[1]->Balls.data()};

    for (int i = 0; i < kReleases; ++i) {
        Release(i);
        RunFor(1.0);
    }
    RunFor(6.0);

    int ownGone = 0;
    for (std::size_t i = 0; i < own.size(); ++i) {
        if (!own[i]) {
            ++ownGone;
            continue;
        }
        EXPECT_EQ(own[i]->Balls.data(), ownLists[i]);
    }
    EXPECT_EQ(LevelObject().GetChildCount(), children - ownGone) << "no group object was made";
    EXPECT_EQ(groups.GetBallsGroups().data(), list);
    int gone = 0;
    for (std::size_t i = own.size(); i < groups.GetBallsGroups().size(); ++i) {
        const BallsGroup* group = groups.GetBallsGroups()[i].Get();
        gone += group ? 0 : 1;
        EXPECT_TRUE(!group || group->FromSpares);
    }
    EXPECT_GE(gone, kReleases - 1) << "the releases were merged";
}

}  // namespace
}  // namespace tavimo
