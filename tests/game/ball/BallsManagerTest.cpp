/*
 * Exercises the registry of balls: palette lookup by type, registering the balls placed in a
 * level, spawning dropped ones, destroying them one by one or in a fail burst, and queueing one
 * for the player's tray. Most tests place balls and groups through the fixture, call SetUp to fill
 * the registry, then compare its pointers in order. Removal has two stages that are checked apart:
 * the registry shrinks within the call, while an engine::Ref to the ball is tested for emptiness
 * after a Tick.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Scripts/Game/Player/PlayerHand.h"
#include "engine/loop/Time.h"
#include "engine/platform/Random.h"
#include "engine/render/ParticleSystem.h"
#include "tests/game/ball/BallFixture.h"

namespace tavimo {
namespace {

class BallsManagerTest : public test::BallFixture {
protected:
    BallsManagerTest() : manager(BallsManager::Instance()) {}

    // Level: groups G1 [x, y] and G2 [x], ball z in no group.
    void BuildLevel() {
        // The raw pointers kept here dangle once a test destroys a ball and ticks; such tests take
        // an engine::Ref beforehand and test that instead.
        x = &PlaceBall({0.0f, 0.0f, 0.0f}, "x");
        y = &PlaceBall({0.5f, 0.0f, 0.0f}, "y");
        z = &PlaceBall({5.0f, 0.0f, 0.0f}, "z");
        g1 = &PlaceGroup({x, y}, "G1");
        g2 = &PlaceGroup({x}, "G2");
    }

    // Keeps the registry's order and duplicates, so one comparison checks membership and sequence
    // together. An entry whose ball has gone would show up as null rather than be skipped.
    std::vector<Ball*> Registry() const {
        std::vector<Ball*> out;
        for (const auto& ball : manager.GetBalls()) out.push_back(ball.Get());
        return out;
    }

    BallsManager& manager;
    Ball* x = nullptr;
    Ball* y = nullptr;
    Ball* z = nullptr;
    BallsGroup* g1 = nullptr;
    BallsGroup* g2 = nullptr;
};

TEST_F(BallsManagerTest, ThePaletteRepeatsOverTheBallTypes) {
    for (int i = 0; i < 5; ++i) manager.BallMats.push_back(std::make_shared<engine::Material>());
    manager.BallCols = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    // Materials and colours wrap separately, each by its own list size: type 7 over five materials
    // gives 7 % 5 = 2, while type 4 is still in range there but gives 4 % 3 = 1 over three
    // colours.
    EXPECT_EQ(manager.GetMatForBallType(7), manager.BallMats[2]);
    EXPECT_EQ(manager.GetMatForBallType(4), manager.BallMats[4]);
    EXPECT_EQ(manager.GetColForBallType(4), manager.BallCols[1]);
    EXPECT_EQ(manager.GetColForBallType(0), manager.BallCols[0]);
}

TEST_F(BallsManagerTest, AnEmptyPaletteOrANegativeTypeHasNoEntry) {
    // With both lists empty there is no size to take a remainder by, so the fallbacks are a null
    // material and white. The lists then get one entry each, so that -1 is turned away for its
    // sign and not for an empty list.
    EXPECT_EQ(manager.GetMatForBallType(3), nullptr);
    EXPECT_EQ(manager.GetColForBallType(3), engine::Color::White());
    manager.BallMats.push_back(std::make_shared<engine::Material>());
    manager.BallCols.push_back(engine::Color::Black());
    EXPECT_EQ(manager.GetMatForBallType(-1), nullptr);
    EXPECT_EQ(manager.GetColForBallType(-1), engine::Color::White());
}

TEST_F(BallsManagerTest, SetUpRegistersThePlacedBallsWithTheFirstGroupListingThem) {
    BuildLevel();
    manager.SetUp();
    EXPECT_EQ(Registry(), (std::vector<Ball*>{x, y, z}));
    EXPECT_EQ(manager.GetBallsCt(), 3);
    // G1 is placed before G2 and both list x, so the earlier group becomes its current one. A
    // group's Balls list and a ball's current group can therefore disagree, and code walking Balls
    // may meet the same ball twice.
    EXPECT_EQ(x->GetCurBallsGroup(), g1);
    EXPECT_EQ(y->GetCurBallsGroup(), g1);
    EXPECT_EQ(z->GetCurBallsGroup(), nullptr);
    EXPECT_EQ(g2->Balls.size(), 1u);  // x stays listed by both
    for (Ball* ball : {x, y, z}) EXPECT_EQ(ball->GetCurBallState(), BallState::InBoard);
    const auto& groups = BallsGroupsManager::Instance().GetBallsGroups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0], g1);
    EXPECT_EQ(groups[1], g2);
}

TEST_F(BallsManagerTest, ADroppedBallJoinsItsGroupAndTheRegistry) {
    auto material = std::make_shared<engine::Material>();
    manager.BallMats = {std::make_shared<engine::Material>(), material};
    manager.BallPrefab = &ballTemplate.Root();
    // The manager becomes the dropped ball's parent and stands 10 units up, so the position check
    // below proves that the spawn point is taken in world space: read as a local one it would put
    // the ball at y = 12.
    manager.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    BallsGroup& group = PlaceGroup({});
    manager.SpawnRandBall(&group, 1, 3, {1.0f, 2.0f, 0.0f});
    ASSERT_EQ(manager.GetBallsCt(), 1);
    Ball& ball = *manager.GetBalls()[0];
    ASSERT_EQ(group.Balls.size(), 1u);
    EXPECT_EQ(group.Balls[0], &ball);
    EXPECT_EQ(ball.GetGameObject().GetParent(), &manager.GetGameObject());
    EXPECT_EQ(ball.GetTransform().GetPosition(), glm::vec3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(ball.GetTransform().GetRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(ball.BallType, 3);
    EXPECT_EQ(ball.GetFirstMeshRenderer()->GetSharedMaterial(), material);
    // The ball is already registered and a member of its group while its spawn animation is still
    // running, so code walking either list can meet one that has not finished appearing.
    EXPECT_TRUE(ball.IsSpawnAnimating);
    EXPECT_EQ(ball.GetCurBallsGroup(), &group);
}

TEST_F(BallsManagerTest, ASecondSetUpDestroysTheDroppedBallsAndRegistersThePlacedOnesAgain) {
    BuildLevel();
    manager.BallPrefab = &ballTemplate.Root();
    manager.SetUp();
    manager.SpawnRandBall(g1, 0, 0, {0.0f, 3.0f, 0.0f});
    // Spawning appends to the registry, so the new ball is the last entry. A Ref is held because
    // it turns false when the ball is destroyed, where a plain pointer would dangle.
    engine::Ref<Ball> dropped = manager.GetBalls().back();
    EXPECT_EQ(manager.GetBallsCt(), 4);
    manager.SetUp();
    Tick();
    EXPECT_FALSE(dropped);
    EXPECT_EQ(manager.GetBallsCt(), 3);
}

TEST_F(BallsManagerTest, DestroyAndRemoveBallTakesTheBallOutOfTheRegistry) {
    BuildLevel();
    manager.SetUp();
    engine::Ref<Ball> gone(y);
    manager.DestroyAndRemoveBall(y);
    EXPECT_EQ(Registry(), (std::vector<Ball*>{x, z}));
    // Placed after SetUp, so the registry has never seen it. The call must still destroy it, and
    // must leave the two registered balls alone.
    Ball& stranger = PlaceBall({9.0f, 0.0f, 0.0f});
    engine::Ref<Ball> strangerRef(&stranger);
    manager.DestroyAndRemoveBall(&stranger);
    EXPECT_EQ(manager.GetBallsCt(), 2);
    Tick();
    EXPECT_FALSE(gone);
    EXPECT_FALSE(strangerRef);
}

TEST_F(BallsManagerTest, TheFailBurstSplashesOnlyBallsWaitingForTheTray) {
    BuildLevel();
    manager.SetUp();
    // One particle system on the root and one on a child, so a single splash shows up as two
    // systems in the scene search further down.
    engine::Template splash("Splash");
    splash.Root().AddComponent<engine::ParticleSystem>();
    splash.Root().CreateChild("Drops").AddComponent<engine::ParticleSystem>();
    manager.SplashEffects = {&splash.Root()};

    // SetUp has left the balls InBoard, so this first failure finds none waiting and must neither
    // remove a ball nor create a splash.
    manager.OnLevelFail();
    EXPECT_EQ(manager.GetBallsCt(), 3);
    EXPECT_TRUE(scene->FindObjectsOfType<engine::ParticleSystem>().empty());

    auto material = std::make_shared<engine::Material>();
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    material->SetColor(red);
    y->GetFirstMeshRenderer()->SetSharedMaterial(material);
    y->SetCurBallState(BallState::WaitForMoveToHand);
    engine::Ref<Ball> gone(y);
    engine::Random::InitState(7);
    manager.OnLevelFail();

    EXPECT_EQ(Registry(), (std::vector<Ball*>{x, z}));
    const auto bursts = scene->FindObjectsOfType<engine::ParticleSystem>();
    ASSERT_EQ(bursts.size(), 2u);
    engine::GameObject& copy = bursts[0]->GetGameObject();
    // The splash copy hangs under no parent, so destroying the ball's object does not take the
    // effect with it.
    EXPECT_EQ(copy.GetParent(), nullptr);
    EXPECT_EQ(copy.GetTransform().GetPosition(), glm::vec3(0.5f, 0.0f, 0.0f));
    const glm::quat tilted = engine::Transform::Euler({-90.0f, 0.0f, 0.0f});
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1 instead of comparing components.
    EXPECT_NEAR(std::abs(glm::dot(copy.GetTransform().GetRotation(), tilted)), 1.0f, 1e-5f);
    // The colour comes from the burst ball's material and must reach the child system as well as
    // the root.
    for (engine::ParticleSystem* burst : bursts) {
        EXPECT_EQ(burst->startColor, red);
        EXPECT_TRUE(burst->IsPlaying());
    }
    Tick();
    EXPECT_FALSE(gone);
}

TEST_F(BallsManagerTest, TryMoveToPlayerHandQueuesTheBallForTheTray) {
    BuildLevel();
    manager.SetUp();
    // A frame moves the clock off zero, so the LastAddRequest check below cannot pass on a field
    // left at zero.
    Tick();
    PlayerHand& hand = PlayerHand::Instance();
    manager.TryMoveToPlayerHand(y);
    // A null ball is ignored: the queue still holds one entry afterwards.
    manager.TryMoveToPlayerHand(nullptr);

    EXPECT_EQ(y->GetCurBallState(), BallState::WaitForMoveToHand);
    ASSERT_EQ(hand.PendingMoveToHandBalls.size(), 1u);
    EXPECT_EQ(hand.PendingMoveToHandBalls[0].Get(), y);
    EXPECT_EQ(hand.LastAddRequest, engine::Time::time);
}

}  // namespace
}  // namespace tavimo
