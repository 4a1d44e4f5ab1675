/*
 * Follows single balls through their life: set-up and pop-in, the flight to a tray slot, hops
 * between slots, and the shrink and pop of a match. Each test places a ball from the fixture's
 * template, calls SetUp or changes its state, then advances game time in frames of 1/60 s and
 * looks at scale, position, state and physics body. Tweens drive the visible animation while a
 * guard in the frame loop ends a pop-in if they are lost, so some tests kill the tweens to see the
 * guard alone. The checks sit just before and just after each expected moment, so changing a
 * duration in the game means moving them too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Scripts/Game/Audio/AudioManager.h"
#include "Scripts/Game/Ball/BallState.h"
#include "Scripts/Game/Common/RefGOManager.h"
#include "engine/platform/haptics/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/game/ball/BallFixture.h"

namespace tavimo {
namespace {

// For positions computed along a path; where a ball must land or settle exactly, the tests compare
// with EXPECT_EQ instead.
constexpr float kEps = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.z, expected.z, kEps);
}

// The table is written by hand, so a state added to the enum is checked only once it has a row
// here.
TEST(BallStateTest, NamesAreTheMemberNames) {
    const std::pair<BallState, std::string> cases[] = {
        {BallState::Unknown, "Unknown"},       {BallState::InBoard, "InBoard"},
        {BallState::WaitForMoveToHand, "WaitForMoveToHand"}, {BallState::Moving, "Moving"},
        {BallState::IdleInHand, "IdleInHand"}, {BallState::PrepareToDestroy, "PrepareToDestroy"},
    };
    for (const auto& [state, name] : cases) EXPECT_EQ(ToString(state), name);
}

class BallTest : public test::BallFixture {
protected:
    // The observer set in the flight test captures a local vector by reference; without the reset
    // it would outlive that vector and be called from later tests.
    ~BallTest() override { engine::Haptics::Reset(); }

    // A ball in a tray slot at local (1, 0, 0), as the tray leaves it before the flight.
    Ball& BallInSlot() {
        Ball& ball = PlaceBall({0.0f, 0.0f, 0.0f});
        ball.SetUp(nullptr);
        engine::GameObject& slot = scene->CreateGameObject("Slot");
        // The slot's origin is where a flight ends, so local (1, 0, 0) leaves the ball one unit to
        // travel.
        ball.GetTransform().SetParent(&slot.GetTransform(), false);
        ball.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
        return ball;
    }
};

TEST_F(BallTest, ADroppedBallIsSetUpWithItsTypeMaterialAndGroup) {
    Ball& ball = PlaceBall({0.0f, 2.0f, 0.0f});
    BallsGroup& group = PlaceGroup({});
    auto material = std::make_shared<engine::Material>("type 3");
    // Moves the clock off its starting value, so that the time checks below cannot pass on fields
    // that were never written.
    Tick(3);
    ball.SetUp(&group, 0, 3, material);
    EXPECT_EQ(ball.BallType, 3);
    EXPECT_EQ(ball.GetCurBallsGroup(), &group);
    EXPECT_EQ(ball.GetCurBallState(), BallState::InBoard);
    EXPECT_FLOAT_EQ(ball.StateStartTime, engine::Time::time);
    EXPECT_FLOAT_EQ(ball.AliveTime, engine::Time::time);
    EXPECT_EQ(ball.GetCurRb(), ball.GetComponent<engine::Rigidbody2D>());
    EXPECT_EQ(ball.GetFirstMeshRenderer()->GetSharedMaterial(), material);
    // With an index, type and material the ball starts its pop-in: scaled to nothing and out of
    // the simulation until it has grown.
    EXPECT_EQ(Scale(ball), glm::vec3(0.0f));
    EXPECT_FALSE(ball.GetCurRb()->IsSimulated());
}

TEST_F(BallTest, APlacedBallCountsAsSpawningForHalfASecond) {
    Ball& ball = PlaceBall({0.0f, 0.0f, 0.0f});
    ball.SetUp(nullptr);
    EXPECT_EQ(ball.GetCurBallsGroup(), nullptr);
    // Set up with a group alone there is no pop-in, so the ball has its full size at once.
    EXPECT_EQ(Scale(ball), glm::vec3(1.0f));
    RunFor(0.45);
    EXPECT_TRUE(ball.IsSpawning());
    RunFor(0.1);
    EXPECT_FALSE(ball.IsSpawning());
}

// Game time grows all session long; in single precision, late in a very long one, it moves
// in steps of 60 ms, which would end the window frames early or late.
TEST_F(BallTest, TheSpawnWindowEndsOnTheSameFrameLateInALongSession) {
    std::vector<int> frames;
    for (double start : {0.0, 1.0e6}) {
        engine::Time::timeAsDouble = start;
        Ball& ball = PlaceBall({0.0f, 0.0f, 0.0f});
        ball.SetUp(nullptr);
        int n = 0;
        // The cap keeps a window that never closes from hanging the test; half a second is about
        // 30 frames.
        while (ball.IsSpawning() && n < 100) {
            Tick();
            ++n;
        }
        frames.push_back(n);
    }
    EXPECT_EQ(frames[0], frames[1]);
}

// With index 2 the pop-in starts at about 0.4 s, overshoots to 1.25 at 0.6 s and is back at 1 by
// 0.7 s.
TEST_F(BallTest, TheThirdBallOfAReleasePopsInAfterTheOtherTwo) {
    Ball& ball = PlaceBall({0.0f, 0.0f, 0.0f});
    ball.SetUp(nullptr, 2, 0, nullptr);
    RunUntil(0.38);
    EXPECT_EQ(Scale(ball), glm::vec3(0.0f));
    RunUntil(0.5);  // half way to the overshoot
    EXPECT_GT(Scale(ball).x, 0.3f);
    EXPECT_LT(Scale(ball).x, 1.0f);
    RunUntil(0.6);
    EXPECT_NEAR(Scale(ball).x, 1.25f, 1e-4f);
    EXPECT_TRUE(ball.IsSpawnAnimating);
    EXPECT_FALSE(ball.GetCurRb()->IsSimulated());
    RunUntil(0.67);  // settling back
    EXPECT_GT(Scale(ball).x, 1.0f);
    RunUntil(0.71);
    EXPECT_EQ(Scale(ball), glm::vec3(1.0f));
    EXPECT_FALSE(ball.IsSpawnAnimating);
    EXPECT_TRUE(ball.GetCurRb()->IsSimulated());
    // The end of the pop-in restarts the alive time, so the half-second spawn window runs from 0.7
    // s to 1.2 s; the checks at 1.18 and 1.22 lie on either side of its end.
    EXPECT_NEAR(ball.AliveTime, 0.7f, 0.01f);
    RunUntil(1.18);
    EXPECT_TRUE(ball.IsSpawning());
    RunUntil(1.22);
    EXPECT_FALSE(ball.IsSpawning());
}

TEST_F(BallTest, TheFrameGuardEndsAPopInWhoseTweensWereKilled) {
    Ball& ball = PlaceBall({0.0f, 0.0f, 0.0f});
    ball.SetUp(nullptr, 2, 0, nullptr);
    // From here only the frame guard can finish the pop-in, which it does once SpawnAnimDuration
    // has passed, a little after the tweens would have ended at 0.7 s.
    engine::Tweens::KillAll();
    EXPECT_FLOAT_EQ(ball.SpawnAnimDuration, 0.75f);
    RunUntil(0.73);
    EXPECT_TRUE(ball.IsSpawnAnimating);
    // More than half a second has passed since set-up, so it is the unfinished pop-in that still
    // makes the ball count as spawning.
    EXPECT_TRUE(ball.IsSpawning());
    EXPECT_EQ(Scale(ball), glm::vec3(0.0f));
    RunUntil(0.76);
    EXPECT_FALSE(ball.IsSpawnAnimating);
    EXPECT_EQ(Scale(ball), glm::vec3(1.0f));
    EXPECT_TRUE(ball.GetCurRb()->IsSimulated());
    EXPECT_FLOAT_EQ(ball.AliveTime, 0.0f);  // the guard leaves the set-up time
    // With the alive time still 0, the half-second window is long over, so spawning ends together
    // with the animation.
    EXPECT_FALSE(ball.IsSpawning());
}

// A ball lying still is left out of the frame loop's walks; set up again, it is back in
// them, so that its frame guard still ends a pop-in whose tweens were killed.
TEST_F(BallTest, ABallSetUpAgainAfterComingToRestPopsInAgain) {
    Ball& ball = PlaceBall({0.0f, 0.0f, 0.0f});
    ball.SetUp(nullptr, 0, 0, nullptr);
    RunFor(1.0);
    ASSERT_FALSE(ball.IsSpawnAnimating);
    ASSERT_TRUE(ball.IsIdle());
    ball.SetUp(nullptr, 0, 0, nullptr);
    // Must come after SetUp, which starts the new tweens; killed earlier, they would not be there
    // and the guard would go untested.
    engine::Tweens::KillAll();
    EXPECT_FALSE(ball.IsIdle());
    RunFor(ball.SpawnAnimDuration + 0.05);
    EXPECT_FALSE(ball.IsSpawnAnimating);
    EXPECT_EQ(Scale(ball), glm::vec3(1.0f));
    EXPECT_TRUE(ball.GetCurRb()->IsSimulated());
    EXPECT_TRUE(ball.IsIdle());
}

TEST_F(BallTest, MakeKinematicTwiceDestroysThePhysicsPartsOnce) {
    Ball& ball = PlaceBall({0.0f, 0.0f, 0.0f});
    ball.SetUp(nullptr);
    engine::GameObject& go = ball.GetGameObject();
    const int components = go.GetComponentCount();
    ball.MakeKinematic();
    // The second call comes in the same frame, while the destroyed parts are still attached; the
    // one after the Tick finds them gone.
    ball.MakeKinematic();
    EXPECT_TRUE(ball.GetIsKinematic());
    EXPECT_EQ(ball.GetCurRb(), nullptr);
    Tick();
    // The two that left are the body and the circle collider; they are counted only after a frame
    // because destruction takes effect at its end.
    EXPECT_EQ(go.GetComponentCount(), components - 2);
    EXPECT_EQ(go.GetComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_EQ(go.GetComponent<engine::CircleCollider2D>(), nullptr);
    ball.MakeKinematic();
    EXPECT_EQ(ball.GetCurRb(), nullptr);
}

TEST_F(BallTest, TheFlightToTheTrayFollowsTheArcAndEndsInTheSlot) {
    Ball& ball = BallInSlot();
    ball.MoveBall(true, nullptr);
    EXPECT_EQ(ball.GetCurBallState(), BallState::Moving);
    EXPECT_TRUE(ball.GetIsKinematic());
    EXPECT_FLOAT_EQ(ball.MoveDuration, 0.3f);
    EXPECT_FLOAT_EQ(ball.MoveHeight, -2.0f);
    // Called by hand so that no time passes and the very start of the arc can be seen.
    ball.Update();  // the first frame of the flight: popped out towards the camera
    ExpectNear(ball.GetTransform().GetLocalPosition(), {1.0f, 0.0f, -2.0f});
    Tick(9);  // 0.15 s
    // Half way, x has gone from 1 to 0.5 and the pop-out from -2 to -1; the arc adds its full
    // height of -2 there, giving z = -3.
    ExpectNear(ball.GetTransform().GetLocalPosition(), {0.5f, 0.0f, -3.0f});
    Tick(9);  // 0.3 s
    EXPECT_EQ(ball.GetTransform().GetLocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(ball.GetCurBallState(), BallState::IdleInHand);
    // A few more frames show that the landed ball is no longer moved.
    Tick(5);
    EXPECT_EQ(ball.GetTransform().GetLocalPosition(), glm::vec3(0.0f));
}

TEST_F(BallTest, TheFlightCallbackComesOnceAtTheEndWithSoundAndHaptic) {
    Ball& ball = BallInSlot();
    std::vector<std::string> sounds;
    AudioManager::Instance().SoundRequested.Connect([&](const char* op, bool) { sounds.emplace_back(op); });
    std::vector<engine::HapticTypes> haptics;
    engine::Haptics::SetObserver([&](engine::HapticTypes preset) { haptics.push_back(preset); });
    int calls = 0;
    ball.MoveBall(true, [&] { ++calls; });
    RunUntil(0.2);
    // The scale rises above 1.4 during the flight and settles at 1.4, the size a ball keeps in the
    // tray.
    EXPECT_GT(Scale(ball).x, 1.4f);  // the pop on the way
    RunUntil(0.28);
    EXPECT_EQ(calls, 0);
    RunUntil(0.33);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Scale(ball), glm::vec3(1.4f));
    EXPECT_EQ(sounds, std::vector<std::string>{"PlayBallCollect"});
    EXPECT_EQ(haptics, std::vector<engine::HapticTypes>{engine::HapticTypes::Selection});
    RunFor(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(BallTest, AHopBetweenSlotsNeverCallsBack) {
    Ball& ball = BallInSlot();
    ball.MoveBall(true, nullptr);
    // Lets the 0.3 s flight finish first, so the hop starts from rest with a clock of its own.
    RunFor(0.4);
    int calls = 0;
    ball.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    // The callback is passed on purpose: with false as the first argument it must be ignored, even
    // after landing.
    ball.MoveBall(false, [&] { ++calls; });
    EXPECT_EQ(Scale(ball), glm::vec3(1.4f));
    EXPECT_EQ(ball.GetCurBallState(), BallState::Moving);
    EXPECT_FLOAT_EQ(ball.MoveDuration, 0.25f);
    EXPECT_FLOAT_EQ(ball.MoveHeight, -1.0f);
    RunFor(0.2);
    EXPECT_EQ(ball.GetCurBallState(), BallState::Moving);
    RunFor(0.1);
    EXPECT_EQ(ball.GetCurBallState(), BallState::IdleInHand);
    EXPECT_EQ(ball.GetTransform().GetLocalPosition(), glm::vec3(0.0f));
    RunFor(0.5);
    EXPECT_EQ(calls, 0);
}

TEST_F(BallTest, AHopDuringAFlightKeepsTheFlightClock) {
    Ball& ball = BallInSlot();
    ball.MoveBall(true, nullptr);
    // The ball is already Moving when the hop begins, so its state start time stays that of the
    // flight, and the hop's shorter duration is measured from there.
    const float started = ball.StateStartTime;
    RunFor(0.27);
    ball.MoveBall(false, nullptr);
    EXPECT_FLOAT_EQ(ball.StateStartTime, started);
    Tick();  // 0.28 s flown is past the hop's 0.25 s: it ends at once
    EXPECT_EQ(ball.GetCurBallState(), BallState::IdleInHand);
    EXPECT_EQ(ball.GetTransform().GetLocalPosition(), glm::vec3(0.0f));
}

TEST_F(BallTest, SettingTheCurrentStateAgainChangesNothing) {
    Ball& ball = BallInSlot();
    ball.MoveBall(true, nullptr);
    const float started = ball.StateStartTime;
    // Lets time pass, so that a restarted clock would show a different start time.
    Tick(2);
    ball.SetCurBallState(BallState::Moving);
    EXPECT_FLOAT_EQ(ball.StateStartTime, started);
}

TEST_F(BallTest, AMatchedBallShrinksPopsAndLeavesABurstBehind) {
    // The template's particle system is not among the scene's objects, so the search below finds
    // only the copy made by the pop.
    engine::Template burst("Burst");
    auto& effect = burst.Root().AddComponent<engine::ParticleSystem>();
    RefGOManager::Instance().BallExplosionEffect = &effect;
    Ball& ball = BallInSlot();
    ball.GetTransform().GetParent()->SetLocalPosition({2.0f, -3.0f, 0.0f});
    ball.SetCurBallState(BallState::PrepareToDestroy);
    RunUntil(0.04);
    EXPECT_EQ(Scale(ball), glm::vec3(1.0f));
    RunUntil(0.19);  // shrunk
    EXPECT_LT(Scale(ball).x, 0.87f);
    RunUntil(0.25);  // on the way to the pop
    EXPECT_GT(Scale(ball).x, 1.0f);
    EXPECT_TRUE(ball.GetGameObject().IsActiveSelf());
    RunUntil(0.3);  // popped
    // The ball is switched off, not destroyed, so the reference to it stays usable.
    EXPECT_FALSE(ball.GetGameObject().IsActiveSelf());
    const std::vector<engine::ParticleSystem*> bursts = scene->FindObjectsOfType<engine::ParticleSystem>();
    ASSERT_EQ(bursts.size(), 1u);
    // The burst has no parent, so switching off the ball or its slot cannot hide it.
    EXPECT_EQ(bursts[0]->GetGameObject().GetParent(), nullptr);
    // The slot at (2, -3, 0) plus the ball's local (1, 0, 0) gives the world position of the pop.
    ExpectNear(bursts[0]->GetTransform().GetPosition(), {3.0f, -3.0f, 0.0f});
    EXPECT_TRUE(bursts[0]->IsPlaying());
}

}  // namespace
}  // namespace tavimo
