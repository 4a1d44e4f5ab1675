// Balls a dropper releases come from spares made when the level starts; a ball switched on
// from a spare must be the ball a fresh copy of the template would have been.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics2d/PhysicsWorld2D.h"
#include "tests/game/ball/BallFixture.h"

namespace tavimo {
namespace {

class BallSparesTest : public test::BallFixture {
protected:
    BallSparesTest() : manager(BallsManager::Instance()) {
        loop->onPhysicsStep = [this](float dt) { world.Step(dt); };
        manager.BallMats = {std::make_shared<engine::Material>(), std::make_shared<engine::Material>()};
        manager.BallPrefab = &ballTemplate.Root();
        group = &PlaceGroup({});
    }

    Ball& Spawn(const glm::vec3& at, int index = 0, int type = 1) {
        manager.SpawnRandBall(group, index, type, at);
        return *manager.GetBalls().back();
    }

    // The manager's children that are switched on, in the order the frame's walks meet them.
    std::vector<Ball*> ActiveChildren() const {
        std::vector<Ball*> out;
        const engine::GameObject& holder = manager.GetGameObject();
        for (int i = 0; i < holder.GetChildCount(); ++i)
            if (holder.GetChild(i).IsActiveSelf()) out.push_back(holder.GetChild(i).GetComponent<Ball>());
        return out;
    }

    engine::PhysicsWorld2D world{*scene};
    BallsManager& manager;
    BallsGroup* group = nullptr;
};

// Everything a ball starts with, compared between a ball from a spare and a fresh copy
// released in the same frame, at the start and after its pop-in and a fall.
void ExpectSameBall(const Ball& spare, const Ball& fresh, float dx) {
    const auto one = [&](auto field) { EXPECT_EQ(spare.*field, fresh.*field); };
    const auto same = [&](auto... fields) { (one(fields), ...); };
    same(&Ball::BallType, &Ball::CurBallState, &Ball::IsKinematic, &Ball::IsSpawnAnimating);
    same(&Ball::StateStartTime, &Ball::SpawnAnimStartTime, &Ball::AliveTime);
    same(&Ball::MoveStartLocalPos, &Ball::MoveEndLocalPos, &Ball::BallPopoutOffset);
    same(&Ball::MoveDuration, &Ball::MoveHeight, &Ball::SpawnAnimDuration);
    EXPECT_EQ(spare.GetCurBallsGroup(), fresh.GetCurBallsGroup());
    EXPECT_EQ(spare.BallPopoutOffset, fresh.BallPopoutOffset);
    EXPECT_EQ(spare.GetFirstMeshRenderer()->GetSharedMaterial(), fresh.GetFirstMeshRenderer()->GetSharedMaterial());
    EXPECT_TRUE(spare.IsActiveAndEnabled());
    EXPECT_EQ(spare.HasStarted(), fresh.HasStarted());
    const engine::Transform& a = spare.GetTransform();
    const engine::Transform& b = fresh.GetTransform();
    EXPECT_EQ(a.GetPosition().x - dx, b.GetPosition().x);
    EXPECT_EQ(a.GetPosition().y, b.GetPosition().y);
    EXPECT_EQ(a.GetRotation(), b.GetRotation());
    EXPECT_EQ(a.GetLocalScale(), b.GetLocalScale());
    ASSERT_NE(spare.GetCurRb(), nullptr);
    ASSERT_NE(fresh.GetCurRb(), nullptr);
    EXPECT_EQ(spare.GetCurRb(), spare.GetComponent<engine::Rigidbody2D>()) << "its own body, not the template's";
    EXPECT_EQ(spare.GetCurRb()->IsSimulated(), fresh.GetCurRb()->IsSimulated());
    EXPECT_EQ(spare.GetCurRb()->GetVelocity(), fresh.GetCurRb()->GetVelocity());
}

TEST_F(BallSparesTest, ABallFromASpareStartsAndFallsAsAFreshCopy) {
    manager.PrepareSpares(1);
    Tick(3);  // the spare waits switched off for a while, as it does from a level's start
    Ball& spare = Spawn({-2.0f, 5.0f, 0.0f}, 2, 1);
    ASSERT_EQ(manager.GetSpareCt(), 0) << "the spare was used";
    Ball& fresh = Spawn({2.0f, 5.0f, 0.0f}, 2, 1);
    ASSERT_NE(&spare, &fresh);
    {
        SCOPED_TRACE("released");
        ExpectSameBall(spare, fresh, -4.0f);
    }
    RunFor(1.5);  // pop-in over, simulated, falling
    ASSERT_LT(fresh.GetTransform().GetPosition().y, 4.0f) << "the balls fall";
    SCOPED_TRACE("after the pop-in and a fall");
    ExpectSameBall(spare, fresh, -4.0f);
}

// Spares go to the board in the order they were made, which is their order among the
// manager's children, so balls switched on are met by the walks in the order they were released.
TEST_F(BallSparesTest, SparesAreUsedInTheOrderTheyWereMadeAndThenFreshCopiesFollow) {
    manager.PrepareSpares(2);
    Tick();
    manager.PrepareSpares(3);  // a later level wanting more keeps the old ones first
    const int childrenBefore = manager.GetGameObject().GetChildCount();
    std::vector<Ball*> released;
    for (int i = 0; i < 4; ++i) released.push_back(&Spawn({static_cast<float>(i), 5.0f, 0.0f}, i));
    EXPECT_EQ(manager.GetGameObject().GetChildCount(), childrenBefore + 1) << "three spares and one fresh copy";
    EXPECT_EQ(ActiveChildren(), released);
    std::vector<Ball*> registry;
    for (const auto& ball : manager.GetBalls()) registry.push_back(ball.Get());
    EXPECT_EQ(registry, released);
}

TEST_F(BallSparesTest, PrepareKeepsExactlyTheCountAskedFor) {
    struct Case {
        int first;
        int then;
    };
    for (const Case c : {Case{3, 1}, Case{1, 4}, Case{2, 0}, Case{0, 2}, Case{2, -5}}) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.then);
        manager.PrepareSpares(c.first);
        EXPECT_EQ(manager.GetSpareCt(), c.first < 0 ? 0 : c.first);
        manager.PrepareSpares(c.then);
        Tick();  // destroyed spares leave at the end of the frame
        const int wanted = c.then < 0 ? 0 : c.then;
        EXPECT_EQ(manager.GetSpareCt(), wanted);
        int switchedOff = 0;
        for (int i = 0; i < manager.GetGameObject().GetChildCount(); ++i)
            switchedOff += manager.GetGameObject().GetChild(i).IsActiveSelf() ? 0 : 1;
        EXPECT_EQ(switchedOff, wanted) << "no spare left behind in the scene";
        EXPECT_TRUE(manager.GetBalls().empty()) << "spares are not balls of the level";
    }
}

// A spare destroyed from outside, or one made from a template the manager no longer uses,
// is never put on the board.
TEST_F(BallSparesTest, DestroyedSparesAndSparesOfAnotherTemplateAreNotUsed) {
    manager.PrepareSpares(2);
    engine::Destroy(manager.GetGameObject().GetChild(0));
    EXPECT_EQ(manager.GetSpareCt(), 1);
    Ball& second = Spawn({0.0f, 5.0f, 0.0f});
    EXPECT_EQ(&second.GetGameObject(), &manager.GetGameObject().GetChild(1)) << "the live spare";

    engine::Template other;
    test::BuildTestBall(other.Root());
    other.Root().GetComponent<engine::CircleCollider2D>()->radius = 0.5f;
    manager.PrepareSpares(1);
    manager.BallPrefab = &other.Root();
    Ball& fromOther = Spawn({1.0f, 5.0f, 0.0f});
    EXPECT_EQ(fromOther.GetComponent<engine::CircleCollider2D>()->radius, 0.5f) << "a copy of the template in use";
    EXPECT_EQ(manager.GetSpareCt(), 0) << "the old template's spare is none of this one's";
    manager.PrepareSpares(1);
    Tick();
    EXPECT_EQ(manager.GetSpareCt(), 1);
    EXPECT_EQ(Spawn({2.0f, 5.0f, 0.0f}).GetComponent<engine::CircleCollider2D>()->radius, 0.5f);
}

}  // namespace
}  // namespace tavimo
