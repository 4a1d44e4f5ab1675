/*
 * Checks how a ramp pushes the balls touching it: it finds the path sample nearest a ball, aims at
 * the next sample and applies a force that all its balls share. Most tests tick once so that the
 * ramp takes up its path and base force, then fill SlidingBalls or call PushBall directly and read
 * the result. Contacts add and remove list entries, and each frame pushes once per entry. The last
 * fixture joins a real physics world to the loop and lets a falling ball go through the whole
 * chain.
 */
#include "Scripts/Game/LevelElements/LevelElementSlideRamp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Game/Ball/BallsManager.h"
#include "engine/path/PathCreator.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectVec.h"

namespace tavimo {
namespace {

using test::VecNear;
using Dir = LevelElementSlideRamp::SlideDir;

// A ramp along x from 0 to 4, sampled at every unit: 5 points, a step of 0.2 in path time.
// No physics world runs: forces and velocities stay on the bodies, where the test reads them.
class SlideRampTest : public test::EngineFixture {
protected:
    // The end point is a parameter so that a derived fixture can build a ramp of another length
    // from the same parts.
    explicit SlideRampTest(glm::vec3 end = {4, 0, 0}) {
        engine::GameObject& track = scene->CreateGameObject("ramp");
        auto& creator = track.AddComponent<engine::PathCreator>();
        creator.path = engine::AuthoredPath::Polyline({{0, 0, 0}, end});
        creator.spacing = 1.0f;
        tool = &track.AddComponent<LevelMeshCreator>();
        ramp = &track.AddComponent<LevelElementSlideRamp>();
    }

    Ball& MakeBall(glm::vec3 position, const std::string& name = "ball") {
        engine::GameObject& go = scene->CreateGameObject(name);
        go.GetTransform().SetPosition(position);
        Ball& ball = go.AddComponent<Ball>();
        // The body is linked by hand, because the ramp pushes through CurRb and skips a ball that
        // has none.
        ball.CurRb = &go.AddComponent<engine::Rigidbody2D>();
        return ball;
    }

    static engine::Collision2D ContactWith(engine::GameObject& other) {
        engine::Collision2D c;
        c.gameObject = &other;
        c.rigidbody = other.GetComponent<engine::Rigidbody2D>();
        return c;
    }

    LevelMeshCreator* tool = nullptr;
    LevelElementSlideRamp* ramp = nullptr;
};

TEST_F(SlideRampTest, StartTakesTheTracksPathAndTheBaseForce) {
    ramp->SlideForce = 2.0f;
    Tick();
    EXPECT_EQ(ramp->CurSlideForce, 2.0f);
    EXPECT_EQ(ramp->CurPathTool.Get(), tool);
    // One over the five points gives 0.2.
    EXPECT_FLOAT_EQ(ramp->CurStepSize, 0.2f);
}

TEST_F(SlideRampTest, TheNearestSampleIsFoundAndTheEndOfAnOpenPathIsNeverSampled) {
    Tick();
    // The neighbours of x = 2.1 are the samples at 1.6 and 2.4, which lie 0.5 and 0.3 away along
    // x, so the later one at time 0.6 wins.
    EXPECT_FLOAT_EQ(ramp->FindNearestTime({2.1f, 0.3f, 0}), 0.6f);
    EXPECT_EQ(ramp->FindNearestTime({0, 0, 0}), 0.0f);  // time 1 is the start too, but later
    // Samples at times 0, 0.2 … 0.8 lie at x = 0 … 3.2; time 1 reads as the start again.
    EXPECT_FLOAT_EQ(ramp->FindNearestTime({4, 0, 0}), 0.8f);
}

struct DirCase {
    Dir dir;
    // The expected sign of the push along x; Unknown is expected to push forward.
    float x;
};

class SlideDirTest : public SlideRampTest, public ::testing::WithParamInterface<DirCase> {};

TEST_P(SlideDirTest, ABallIsPushedAlongThePathOrBack) {
    ramp->CurSlideDir = GetParam().dir;
    Tick();
    Ball& ball = MakeBall({1.1f, 0.2f, 0});
    const std::optional<glm::vec2> force = ramp->PushBall(ball);
    ASSERT_TRUE(force);
    // The nearest sample to x = 1.1 is 0.8 and the next is 1.6, so forward points along +x. The
    // ball is at rest, so this push first raises the force from 1.2 to 1.21 and then uses the
    // raised value.
    EXPECT_TRUE(VecNear(*force, {GetParam().x * 1.21f, 0}));
}

INSTANTIATE_TEST_SUITE_P(Cases, SlideDirTest,
                         ::testing::Values(DirCase{Dir::Forward, 1}, DirCase{Dir::Reverse, -1}, DirCase{Dir::Unknown, 1}),
    test::CaseNames([](const DirCase& c) { return test::Words(c.dir == Dir::Forward ? "Forward" : "Reverse", c.x); }));

TEST_F(SlideRampTest, NearTheEndOfAnOpenRampTheNextSampleIsTheStart) {
    Tick();
    Ball& ball = MakeBall({3.9f, 0, 0});
    const std::optional<glm::vec2> force = ramp->PushBall(ball);
    ASSERT_TRUE(force);
    // From x = 3.9 the nearest sample is 3.2 at time 0.8. One step on is time 1, which reads as x
    // = 0, so even a forward ramp pushes back here.
    EXPECT_TRUE(VecNear(*force, {-1.21f, 0}));
}

TEST_F(SlideRampTest, ASlowBallRaisesTheSharedForceEveryFrame) {
    Ball& ball = MakeBall({1, 0, 0});
    ramp->SlidingBalls.emplace_back(&ball);
    Tick(100);
    // A hundred frames at 0.01 each take 1.2 to 2.2. The tolerance absorbs summed rounding but is
    // far below one step, so a single missed or doubled frame would fail.
    EXPECT_NEAR(ramp->CurSlideForce, 2.2f, 1e-4f);
}

TEST_F(SlideRampTest, AFastBallEasesTheForceBackTowardsTheBase) {
    Tick();
    Ball& ball = MakeBall({1, 0, 0});
    ball.GetCurRb()->SetVelocity({3, -4.5f});
    ramp->SlidingBalls.emplace_back(&ball);
    // Set after the first tick, because starting the ramp overwrites CurSlideForce with the base.
    // The fast ball then takes off 0.05 in one frame, five times what a slow ball adds.
    ramp->CurSlideForce = 2.2f;
    Tick();
    EXPECT_NEAR(ramp->CurSlideForce, 2.15f, 1e-6f);
}

TEST_F(SlideRampTest, ContactsAreCountedOneEntryPerBegunContact) {
    Ball& ball = MakeBall({1, 0, 0});
    engine::GameObject& plain = scene->CreateGameObject("crate");
    plain.AddComponent<engine::Rigidbody2D>();
    Tick();
    ramp->OnCollisionEnter2D(ContactWith(ball.GetGameObject()));
    // The same ball enters twice, as when it touches two colliders of the track. Each contact
    // keeps its own entry, so ending one must not stop the push of the other.
    ramp->OnCollisionEnter2D(ContactWith(ball.GetGameObject()));
    ramp->OnCollisionEnter2D(ContactWith(plain));  // no ball: ignored
    ASSERT_EQ(ramp->SlidingBalls.size(), 2u);
    Tick();
    EXPECT_NEAR(ramp->CurSlideForce, 1.22f, 1e-6f);  // pushed twice

    ramp->OnCollisionExit2D(ContactWith(ball.GetGameObject()));
    ramp->OnCollisionExit2D(ContactWith(plain));
    ASSERT_EQ(ramp->SlidingBalls.size(), 1u);
    Tick();
    // One entry is left after the exit, so this frame adds 0.01 to the 1.22 reached before.
    EXPECT_NEAR(ramp->CurSlideForce, 1.23f, 1e-6f);
}

// A pile sliding onto the ramp in play must not grow the list ball by ball: the first time
// it fills, it makes room for every ball the board's registry has room for, each twice.
TEST_F(SlideRampTest, TheFirstFullListMakesRoomForEveryBallTheBoardHoldsTwice) {
    BallsManager::Instance().Balls.reserve(40);
    Ball& ball = MakeBall({1, 0, 0});
    ramp->OnCollisionEnter2D(ContactWith(ball.GetGameObject()));
    EXPECT_GE(ramp->SlidingBalls.capacity(), 80u);
    const auto* room = ramp->SlidingBalls.data();
    // With the first contact this makes 80 entries, twice the 40 balls reserved. An unchanged data
    // pointer shows that the list never moved to a new block.
    for (int i = 0; i < 79; ++i) ramp->OnCollisionEnter2D(ContactWith(ball.GetGameObject()));
    EXPECT_EQ(ramp->SlidingBalls.data(), room) << "no growth while the board's balls fit";
}

TEST_F(SlideRampTest, BallsWithoutABodyOrGoneAreSkipped) {
    Ball& frozen = MakeBall({1, 0, 0}, "frozen");
    Ball& gone = MakeBall({2, 0, 0}, "gone");
    frozen.CurRb.Reset();
    // The reference is taken before the ball is destroyed, so the list can later be given an entry
    // whose ball is gone.
    const engine::Ref<Ball> goneRef(&gone);
    engine::Destroy(gone.GetGameObject());
    Tick();
    ramp->SlidingBalls = {&frozen, goneRef};
    Tick();
    EXPECT_EQ(ramp->CurSlideForce, 1.2f);
    EXPECT_FALSE(ramp->PushBall(frozen));
    // The entry of the destroyed ball is dropped, while the ball without a body keeps its place
    // although it gets no push.
    EXPECT_EQ(ramp->SlidingBalls.size(), 1u);
}

class TinyRampTest : public SlideRampTest {
protected:
    // The whole ramp is 0.0005 long, so no two samples can be a thousandth apart.
    TinyRampTest() : SlideRampTest({0.0005f, 0, 0}) {}
};

TEST_F(TinyRampTest, ASampleStepShorterThanAThousandthGivesNoPush) {
    Ball& ball = MakeBall({0, 0, 0});
    ramp->SlidingBalls.emplace_back(&ball);
    Tick(3);
    EXPECT_FALSE(ramp->PushBall(ball));
    // Three frames leave the force at its base, so a refused push must not raise it either.
    EXPECT_EQ(ramp->CurSlideForce, 1.2f);
}

// The whole chain on a stepped world: the track's own collider reports the contact, and the
// ramp pushes the resting ball along the path.
class SlideRampOnBoardTest : public test::EngineFixture, public ::testing::WithParamInterface<Dir> {
protected:
    SlideRampOnBoardTest() {
        // Without this hook the loop would never step the world, and no contact would reach the
        // ramp.
        loop->onPhysicsStep = [this](float dt) { world.Step(dt); };
        engine::GameObject& track = scene->CreateGameObject("ramp");
        auto& creator = track.AddComponent<engine::PathCreator>();
        creator.path = engine::AuthoredPath::Polyline({{-3, 0, 0}, {3, 0, 0}});
        creator.spacing = 0.5f;
        track.AddComponent<LevelMeshCreator>().GenerateColliders();
        ramp = &track.AddComponent<LevelElementSlideRamp>();
        ramp->CurSlideDir = GetParam();
    }

    engine::PhysicsWorld2D world{*scene};
    LevelElementSlideRamp* ramp = nullptr;
};

TEST_P(SlideRampOnBoardTest, ABallLandingOnTheRampRollsTheWayItPushes) {
    engine::GameObject& go = scene->CreateGameObject("ball");
    // The ball starts above the middle of a track running from -3 to 3, so it has equal room to
    // roll either way.
    go.GetTransform().SetPosition({0, 0.5f, 0});
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    go.AddComponent<engine::CircleCollider2D>().radius = 0.25f;
    go.AddComponent<Ball>().CurRb = &body;
    RunFor(1.0);
    ASSERT_EQ(ramp->SlidingBalls.size(), 1u);
    const float x = go.GetTransform().GetPosition().x;
    // Reverse flips the sign, so one bound serves both directions.
    EXPECT_GT(GetParam() == Dir::Reverse ? -x : x, 0.3f);
    EXPECT_GT(ramp->CurSlideForce, 1.2f);
}

INSTANTIATE_TEST_SUITE_P(Dirs, SlideRampOnBoardTest, ::testing::Values(Dir::Forward, Dir::Reverse),
    test::CaseNames([](Dir d) { return std::string(d == Dir::Forward ? "Forward" : "Reverse"); }));

}  // namespace
}  // namespace tavimo
