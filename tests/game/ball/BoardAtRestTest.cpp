#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/tween/Tweens.h"
#include "tests/game/ball/BallFixture.h"

// A board at rest is not read ball by ball every frame: the group passes compare each ball's
// transform stamp and state with their last quiet frame, and trust speeds while the physics
// world's motion stamp stands still; the rest test keeps its "stopped" while the stamp and
// the list of balls stand. Every way a resting board changes must still reach them.

namespace tavimo {
namespace {

using Balls = std::vector<Ball*>;

class BoardAtRestTest : public test::BallFixture {
protected:
    BoardAtRestTest() { loop->onPhysicsStep = [this](float dt) { world.Step(dt); }; }

    // A V whose bottom is at the origin, and a plank (a pin) across it higher up.
    void BuildFunnelWithPlank() {
        auto& funnel = LevelObject().CreateChild("Funnel").AddComponent<engine::EdgeCollider2D>();
        funnel.SetPoints({{-4.0f, 4.0f}, {0.0f, 0.0f}, {4.0f, 4.0f}});
        plank = &LevelObject().CreateChild("Plank");
        plank->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
        plank->AddComponent<engine::BoxCollider2D>().size = {3.0f, 0.2f};
    }

    void StartLevel() { BallsManager::Instance().SetUp(); }

    bool AnyAwake() const {
        for (const auto& ref : BallsManager::Instance().GetBalls())
            if (const Ball* ball = ref.Get(); ball && ball->GetCurRb() && ball->GetCurRb()->IsAwake()) return true;
        return false;
    }

    void SettleEverything() {
        for (int i = 0; i < 1200 && AnyAwake(); ++i) Tick();
        ASSERT_FALSE(AnyAwake());
        Tick(30);  // quiet frames: nothing to split or merge, Box2D's step skipped
    }

    // One Update of the passes, with no physics step before it.
    static void RunPasses() { BallsGroupsManager::Instance().Update(); }

    engine::PhysicsWorld2D world{*scene};
    engine::GameObject* plank = nullptr;
};

// A pin pulled from under a sleeping ball: it falls onto a sleeping pile, wakes it, and once
// all is still again the two groups merge.
TEST_F(BoardAtRestTest, APinPulledFromUnderASleepingBoardReachesThePasses) {
    BuildFunnelWithPlank();
    Ball& low1 = PlaceBall({-0.3f, 0.6f, 0.0f}, "low1");
    Ball& low2 = PlaceBall({0.3f, 0.6f, 0.0f}, "low2");
    Ball& high = PlaceBall({0.0f, 2.5f, 0.0f}, "high");
    BallsGroup& below = PlaceGroup({&low1, &low2}, "below");
    BallsGroup& above = PlaceGroup({&high}, "above");
    StartLevel();
    SettleEverything();
    ASSERT_EQ(Members(below), (Balls{&low1, &low2}));
    ASSERT_EQ(Members(above), (Balls{&high}));
    const std::uint64_t stamp = world.GetMotionStamp();
    Tick(10);
    ASSERT_EQ(world.GetMotionStamp(), stamp) << "a sleeping board steps nothing";

    plank->GetTransform().SetPosition({20.0f, 2.0f, 0.0f});
    bool pileWoke = false;
    for (int i = 0; i < 120; ++i) {
        Tick();
        pileWoke = pileWoke || low1.GetCurRb()->IsAwake() || low2.GetCurRb()->IsAwake();
    }
    EXPECT_TRUE(pileWoke) << "the pile woken by the ball landing on it";
    RunFor(6.0);
    EXPECT_EQ(Members(below), (Balls{&low1, &low2, &high}));
}

// A ball the game gives a speed, before any physics step: the passes must not take its old
// speed on trust. A group held whole by a moving ball splits once the ball is still.
TEST_F(BoardAtRestTest, ASpeedGivenByTheGameReachesThePassesBeforeTheNextStep) {
    world.SetGravity({0.0f, 0.0f});
    Ball& a = PlaceBall({-3.0f, 0.0f, 0.0f}, "a");
    Ball& b = PlaceBall({3.0f, 0.0f, 0.0f}, "b");
    BallsGroup& g = PlaceGroup({&a, &b});
    StartLevel();
    Tick();  // the bodies join
    Settle(a);
    Settle(b);
    b.GetCurRb()->SetVelocity({5.0f, 0.0f});
    RunPasses();
    RunPasses();  // quiet: nothing to split while b moves
    ASSERT_EQ(Members(g), (Balls{&a, &b}));

    b.GetCurRb()->SetVelocity({0.0f, 0.0f});
    RunPasses();
    EXPECT_EQ(Members(g), (Balls{&a})) << "b, still now, no longer holds the group together";
}

// Frozen balls have no body: a tween moving one tells the physics world nothing, and its
// transform alone says that it moved.
TEST_F(BoardAtRestTest, ABallMovedByATweenRatherThanPhysicsReachesThePasses) {
    Ball& a = PlaceBall({0.0f, 0.0f, 0.0f}, "a");
    Ball& b = PlaceBall({0.5f, 0.0f, 0.0f}, "b");
    BallsGroup& g = PlaceGroup({&a, &b});
    StartLevel();
    Settle(a);
    Settle(b);
    a.MakeKinematic();
    b.MakeKinematic();
    Tick(5);
    ASSERT_EQ(Members(g), (Balls{&a, &b}));

    engine::Tweens::Move(b.GetTransform(), {3.0f, 0.0f, 0.0f}, 0.2f);
    RunFor(0.3);
    EXPECT_EQ(Members(g), (Balls{&a})) << "b carried away from a";
}

// A ball a dropper makes next to a resting group joins it once it has settled in.
TEST_F(BoardAtRestTest, ASpawnedBallReachesThePasses) {
    BuildFunnelWithPlank();
    plank->SetActive(false);
    Ball& low = PlaceBall({0.0f, 0.6f, 0.0f}, "low");
    BallsGroup& below = PlaceGroup({&low}, "below");
    BallsManager::Instance().BallPrefab = &ballTemplate.Root();
    StartLevel();
    SettleEverything();

    const engine::Ref<BallsGroup> fresh(BallsGroupsManager::Instance().SpawnNewBallsGroup(true));
    BallsManager::Instance().SpawnRandBall(fresh.Get(), 0, 1, {0.1f, 1.5f, 0.0f});
    RunFor(6.0);
    EXPECT_EQ(Members(below).size(), 2u);
    EXPECT_EQ(fresh.Get(), nullptr) << "absorbed by the group below";
}

// The rest test's "stopped" stands only while nothing that it reads can have changed.
TEST_F(BoardAtRestTest, TheRestTestSeesEveryWayABallStartsMoving) {
    BuildFunnelWithPlank();
    Ball& low = PlaceBall({0.0f, 0.6f, 0.0f}, "low");
    Ball& loose = PlaceBall({0.0f, 2.6f, 0.0f}, "loose");  // on the plank, in no registry
    PlaceGroup({&low}, "below");
    BallsRestTest rest;
    StartLevel();
    auto& balls = BallsManager::Instance().Balls;
    balls.erase(std::remove(balls.begin(), balls.end(), engine::Ref<Ball>(&loose)), balls.end());
    SettleEverything();
    ASSERT_TRUE(rest.AllStopped(LevelObject()));
    EXPECT_TRUE(rest.AllStopped(LevelObject())) << "asked again, nothing moved";

    low.GetCurRb()->SetVelocity({0.0f, 2.0f});
    EXPECT_FALSE(rest.AllStopped(LevelObject())) << "a speed set by the game, before any step";
    SettleEverything();
    ASSERT_TRUE(rest.AllStopped(LevelObject()));

    loose.GetCurRb()->SetVelocity({1.0f, 0.0f});
    ASSERT_TRUE(rest.AllStopped(LevelObject())) << "an unlisted ball does not count";
    balls.emplace_back(&loose);
    EXPECT_FALSE(rest.AllStopped(LevelObject())) << "listed now, moving, and nothing else changed";
}

}  // namespace
}  // namespace tavimo
