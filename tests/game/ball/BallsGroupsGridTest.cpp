#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "tests/game/ball/BallFixture.h"

// The group passes find neighbours through a grid and remember what they found; these
// tests hold them to the written rules: plain nested scans over the lists, which they must
// match ball for ball and in the same order, on boards that put many pairs right at the
// touching distance and across grid cells.

namespace tavimo {
namespace {

using Balls = std::vector<Ball*>;

bool Listed(const Balls& balls, const Ball* ball) { return std::find(balls.begin(), balls.end(), ball) != balls.end(); }

// The clusters of the written rule: grow from each remaining first ball, scanning the
// remaining balls in list order for every ball grown.
std::vector<Balls> WrittenClusters(const Balls& balls) {
    std::vector<Balls> clusters;
    Balls rest = balls;
    while (!rest.empty()) {
        Balls& cluster = clusters.emplace_back(1, rest.front());
        for (std::size_t i = 0; i < cluster.size(); ++i) {
            for (Ball* b : rest)
                if (!Listed(cluster, b) && BallsGroupsManager::AreConnected(*cluster[i], *b)) cluster.push_back(b);
            std::erase_if(rest, [&](Ball* b) { return Listed(cluster, b); });
        }
    }
    return clusters;
}

class BallsGroupsGridTest : public test::BallFixture {
protected:
    BallsGroupsGridTest() : groups(BallsGroupsManager::Instance()) {}

    // Balls on a quarter-unit lattice, so that many pairs sit exactly 1.0 apart, some
    // straddling cell borders and negative coordinates.
    Balls PlaceRandomBalls(std::mt19937& random, int count, int span) {
        std::uniform_int_distribution<int> cell(-2 * span, 2 * span);
        Balls balls;
        for (int i = 0; i < count; ++i) {
            const glm::vec3 at(0.25f * static_cast<float>(cell(random)), 0.25f * static_cast<float>(cell(random)), 0.0f);
            balls.push_back(&PlaceBall(at));
        }
        return balls;
    }

    void StartLevel() {
        BallsManager::Instance().SetUp();
        for (const auto& ball : BallsManager::Instance().GetBalls()) Settle(*ball);
    }

    static std::vector<Ball*> Refs(const BallsGroup& group) { return Members(group); }

    // Two touching balls in one group and a far one alone, after the level's first frame.
    struct PairAndLone {
        Ball& a;
        Ball& b;
        Ball& far;
        BallsGroup& g;
        BallsGroup& lone;
    };
    PairAndLone PlacePairAndLone() {
        Ball& a = PlaceBall({0.0f, 0.0f, 0.0f});
        Ball& b = PlaceBall({0.5f, 0.0f, 0.0f});
        Ball& far = PlaceBall({6.0f, 0.0f, 0.0f});
        BallsGroup& g = PlaceGroup({&a, &b});
        BallsGroup& lone = PlaceGroup({&far});
        groups.SetUp({&g, &lone});
        StartLevel();
        Tick();
        return {a, b, far, g, lone};
    }

    BallsGroupsManager& groups;
};

TEST_F(BallsGroupsGridTest, ClustersMatchTheWrittenRuleBallForBall) {
    std::mt19937 random(7);
    for (int board = 0; board < 40; ++board) {
        const Balls balls = PlaceRandomBalls(random, 3 + board % 25, 1 + board % 6);
        BallsGroup& group = PlaceGroup({});
        for (Ball* ball : balls) group.Balls.emplace_back(ball);
        const std::vector<Balls> expected = WrittenClusters(balls);
        EXPECT_EQ(groups.AreBallsConnected(group.Balls), expected.size() == 1) << "board " << board;
        EXPECT_EQ(groups.SplitBallsConnected(group.Balls), expected) << "board " << board;
    }
}

TEST_F(BallsGroupsGridTest, TheMergeTakesTheFirstTouchingPairOfTheWrittenOrder) {
    std::mt19937 random(11);
    Balls balls = PlaceRandomBalls(random, 40, 5);
    std::shuffle(balls.begin(), balls.end(), random);
    std::vector<BallsGroup*> made;
    for (std::size_t i = 0; i < balls.size(); i += 4) {
        BallsGroup& g = PlaceGroup({});
        for (std::size_t j = i; j < std::min(i + 4, balls.size()); ++j) g.Balls.emplace_back(balls[j]);
        made.push_back(&g);
    }
    std::vector<BallsGroup*> level(made.rbegin(), made.rend());  // not in creation order
    groups.SetUp(level);
    StartLevel();
    for (BallsGroup* g : made)
        for (const auto& ball : g->Balls) ball->SetCurBallsGroup(g);
    for (int round = 0; round < 12; ++round) {
        // The written scan: groups in list order, their balls, then the registry in order.
        BallsGroup* into = nullptr;
        BallsGroup* from = nullptr;
        for (const auto& ref : groups.GetBallsGroups()) {
            const BallsGroup* g = ref.Get();
            for (std::size_t i = 0; g && !into && i < g->Balls.size(); ++i) {
                const Ball& a = *g->Balls[i];
                if (!BallsGroupsManager::EligibleForMerge(a)) continue;
                for (const auto& b : BallsManager::Instance().GetBalls())
                    if (BallsGroupsManager::EligibleForMerge(*b) && !g->Contains(b.Get()) &&
                        BallsGroupsManager::AreConnected(a, *b)) {
                        into = a.GetCurBallsGroup();
                        from = b->GetCurBallsGroup();
                        break;
                    }
            }
            if (into) break;
        }
        if (!into) break;
        Balls expected = Refs(*into);
        for (Ball* b : Refs(*from)) expected.push_back(b);
        groups.TryAndMergeGroups();
        EXPECT_EQ(Refs(*into), expected) << "round " << round;
        EXPECT_TRUE(from->Balls.empty()) << "round " << round;
    }
}

// What the passes remember must not outlive a change: a group found connected splits once
// a ball rolls away, or once its list is changed for another of the same length; a merge
// that a spawning ball held off happens when the ball settles, though nothing moved.
TEST_F(BallsGroupsGridTest, RememberedFindingsGiveWayToChanges) {
    auto [a, b, far, g, lone] = PlacePairAndLone();
    EXPECT_EQ(Members(g), (Balls{&a, &b}));

    b.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    Tick();
    EXPECT_EQ(Members(g), (Balls{&a})) << "b rolled away";

    g.Balls.clear();
    g.Balls.emplace_back(&a);
    Tick();
    g.Balls.clear();
    g.Balls.emplace_back(&far);
    lone.Balls.clear();
    Tick();
    EXPECT_EQ(Members(g), (Balls{&far})) << "one ball is connected whatever it is";

    Ball& c = PlaceBall({6.5f, 0.0f, 0.0f});
    BallsGroup& late = PlaceGroup({&c});
    groups.AddGroup(&late);
    BallsManager::Instance().Balls.emplace_back(&c);
    c.SetCurBallsGroup(&late);
    far.SetCurBallsGroup(&g);
    c.AliveTime = engine::Time::time;  // spawning: no merge yet
    Tick();
    EXPECT_EQ(Members(late), (Balls{&c}));
    RunFor(0.6);
    EXPECT_EQ(Members(g), (Balls{&far, &c})) << "the merge waited only for c to settle";
}

// A board whose passes changed nothing is read again every frame before the passes are
// skipped. A change that keeps every list's length and every ball's place (two lists
// trading balls) must still bring the passes back.
TEST_F(BallsGroupsGridTest, AQuietBoardSeesListsTradeBalls) {
    auto [a, b, far, g, lone] = PlacePairAndLone();
    Tick();  // a quiet frame: nothing to split or merge
    ASSERT_EQ(Members(g), (Balls{&a, &b}));

    g.Balls[1] = engine::Ref<Ball>(&far);
    lone.Balls[0] = engine::Ref<Ball>(&b);
    Tick();
    EXPECT_EQ(Members(g), (Balls{&a})) << "far is cut from g";
    EXPECT_EQ(Members(lone), (Balls{&b}));
}

// Every ball the registry lists names one group, but a group also lists a ball the registry
// does not know, which names a group of its own: that ball still merges with its neighbour,
// when the merge pass runs on its own (no split pass has read the group's balls) and in a
// whole frame (the split passes gave it its row first).
TEST_F(BallsGroupsGridTest, ABallOnlyAGroupListsStillMerges) {
    struct Way {
        const char* what;
        bool wholeFrame;
    };
    const Way ways[] = {{"a whole frame", true}, {"the merge pass alone", false}};
    float x = 0.0f;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        Ball& a = PlaceBall({x, 0.0f, 0.0f}, "a");
        Ball& b = PlaceBall({x + 0.5f, 0.0f, 0.0f}, "b");
        BallsGroup& g = PlaceGroup({&a});
        BallsGroup& h = PlaceGroup({&b});
        const engine::Ref<BallsGroup> absorbed(&g);  // a whole frame destroys it once empty
        groups.SetUp({&g, &h});
        StartLevel();
        auto& registry = BallsManager::Instance().Balls;
        std::erase(registry, engine::Ref<Ball>(&b));
        Settle(b);
        b.SetCurBallsGroup(&h);
        if (way.wholeFrame)
            Tick();
        else
            groups.TryAndMergeGroups();
        EXPECT_EQ(Members(h), (Balls{&b, &a})) << "b's group absorbs a's";
        EXPECT_TRUE(!absorbed || absorbed->Balls.empty());
        x += 10.0f;
    }
}

// A group found connected is not searched again while the links its search went by still
// touch. A link that breaks sends it back to the search, which may find other links.
TEST_F(BallsGroupsGridTest, AConnectedGroupIsSearchedAgainOnlyWhenALinkBreaks) {
    Ball& a = PlaceBall({0.0f, 0.0f, 0.0f}, "a");
    Ball& b = PlaceBall({0.9f, 0.0f, 0.0f}, "b");
    Ball& c = PlaceBall({1.8f, 0.0f, 0.0f}, "c");  // reached through b only
    BallsGroup& g = PlaceGroup({&a, &b, &c});
    groups.SetUp({&g});
    StartLevel();
    Tick();
    ASSERT_EQ(Members(g), (Balls{&a, &b, &c}));

    struct Move {
        const char* what;
        Ball& ball;
        glm::vec3 to;
        Balls staying;
    };
    const std::vector<Move> moves = {
        {"b settles a little, still touching both", b, {0.85f, 0.1f, 0.0f}, {&a, &b, &c}},
        {"c leaves b but comes round to touch a", c, {0.0f, 0.95f, 0.0f}, {&a, &b, &c}},
        {"b leaves a, still touching c", b, {0.2f, 1.9f, 0.0f}, {&a, &b, &c}},
        {"a is left alone", a, {-2.0f, 0.0f, 0.0f}, {&a}},
    };
    for (const Move& move : moves) {
        move.ball.GetTransform().SetPosition(move.to);
        Tick();
        EXPECT_EQ(Members(g), move.staying) << move.what;
    }
}

}  // namespace
}  // namespace tavimo
