/*
 * Pins are pulled, pushed and removed on a hand-built level, and their state, slide, ball lists
 * and feedback are checked along the way. Some tests let physics carry balls into and out of the
 * trigger area over simulated time; others call the trigger callbacks themselves with balls placed
 * far away, which lets them choose the order of events. A pin is set up by its first tick, or by a
 * push before it. The feedback log, the level's pin list, the ball manager and the removal switch
 * are shared, so tests clear or set them before the step they measure.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Scripts/Game/Ball/BallsSpawner.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/TextMesh.h"
#include "tests/game/pin/PinFixture.h"
#include "tests/support/ExpectVec.h"

namespace tavimo {
namespace {

using Feedback = std::vector<std::string>;
// The haptic stands first because the log is compared as a whole, order included.
const Feedback kPull{"haptic:MediumImpact", "PlayPull"};
const Feedback kPush{"haptic:MediumImpact", "PlayPush"};

class PinTest : public test::PinFixture {
protected:
    // A pin set up by its first frame, with nothing heard yet.
    Pin& ReadyPin(const glm::vec3& position = glm::vec3(0.0f), float length = 2.0f) {
        Pin& pin = PlacePin(position, length);
        Tick();
        feedback.clear();
        return pin;
    }

    // Unwraps the references into plain pointers, so that a whole list can be compared at once,
    // with its order and any duplicates.
    static std::vector<Ball*> Listed(const std::vector<engine::Ref<Ball>>& balls) {
        std::vector<Ball*> out;
        for (const auto& ball : balls) out.push_back(ball.Get());
        return out;
    }

    static engine::Collider2D& ColliderOf(Ball& ball) { return *ball.GetComponent<engine::CircleCollider2D>(); }

    // Ticks until the pin is pushed in again, for at most `seconds`.
    void RunUntilPushedIn(const Pin& pin, double seconds) {
        // The deadline is in game time, which the ticks advance. It ends the loop for a pin that
        // stays out, so callers must still check the state afterwards.
        const double end = engine::Time::timeAsDouble + seconds;
        while (pin.GetCurPinState() != PinState::PushedIn && engine::Time::timeAsDouble < end) Tick();
    }

    // A ball lying on the bar of a pin at the origin, registered, and seen by the pin.
    Ball& BallRestingOn(const Pin& pin) {
        // The ball rests at 0.075 (half the bar) + 0.25 (its radius) = 0.325, so it starts 0.015
        // above the bar and already inside the trigger area, whose top is at 0.175.
        Ball& ball = PlaceBall({1.0f, 0.34f, 0.0f});
        BallsManager::Instance().SetUp();
        RunFor(0.5);
        EXPECT_EQ(Listed(pin.TouchingBalls), (std::vector<Ball*>{&ball}));
        return ball;
    }
};

TEST_F(PinTest, SetUpIsSilentPushesInAndHidesTheLabel) {
    Pin& pin = PlacePin(glm::vec3(0.0f), 2.0f);
    auto& label = pin.GetGameObject().CreateChild("Debug").AddComponent<engine::TextMesh>();
    Tick();
    EXPECT_EQ(pin.GetCurPinState(), PinState::PushedIn);
    EXPECT_EQ(pin.PinPushedInLocalPos, glm::vec2(0.0f));
    // For this length of 2 the pulled-out position is 2.8: the tip stops 0.8 beyond where the far
    // end of the bar was.
    EXPECT_TRUE(test::VecNear(pin.PinPulledOutLocalPos, glm::vec2(2.8f, 0.0f), 1e-5f));
    EXPECT_EQ(pin.DebugText.Get(), &label);
    EXPECT_FALSE(label.GetGameObject().IsActiveSelf());
    EXPECT_TRUE(pin.GetGameObject().IsActiveSelf());
    EXPECT_TRUE(feedback.empty());
}

TEST_F(PinTest, EnteringTheCurrentStateAgainDoesNothing) {
    Pin& pin = ReadyPin();
    level->AllPins.clear();  // no rest rule: the pin stays out as long as it likes
    for (PinState state : {PinState::PushedIn, PinState::PulledOut}) {
        SCOPED_TRACE(ToString(state));
        pin.SetCurPinState(state, false);
        // Half a second lets a slide begun by the first call finish; otherwise the container would
        // still be moving when its position is compared below.
        RunFor(0.5);
        const glm::vec3 at = ContainerAt(pin);
        const double since = pin.StateStartTime;
        feedback.clear();
        pin.SetCurPinState(state, false);
        RunFor(0.5);
        EXPECT_TRUE(feedback.empty());
        EXPECT_EQ(ContainerAt(pin), at);
        // The one-second rest rule counts from this time, so a repeated call that restarted it
        // would keep a pulled pin out longer.
        EXPECT_EQ(pin.StateStartTime, since);
    }
}

TEST_F(PinTest, TogglingPlaysTheHapticThenTheSoundAndSlidesOneUnitPastTheTarget) {
    Constants::EnableDeletePins = false;
    Pin& pin = ReadyPin();
    struct Case {
        Feedback heard;
        glm::vec3 target;
        glm::vec3 direction;
    };
    // The pull has to come first, since the pin starts pushed in and each toggle goes to the other
    // state.
    for (const Case& c :
         {Case{kPull, {2.8f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}, Case{kPush, {0.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}}}) {
        feedback.clear();
        pin.TogglePushAndPull();
        EXPECT_EQ(feedback, c.heard);
        float farthest = 0.0f;
        for (int frame = 0; frame < 30; ++frame) {
            Tick();
            // Projecting onto the direction of travel makes the overshoot positive both ways: a
            // pull reaching 3.8 gives (3.8 - 2.8) * 1 = 1, and a push reaching -1 gives (-1 - 0) *
            // -1 = 1.
            farthest = std::max(farthest, glm::dot(ContainerAt(pin) - c.target, c.direction));
        }
        EXPECT_NEAR(farthest, 1.0f, 1e-4f) << "the slide reaches one unit past its target";
        EXPECT_EQ(ContainerAt(pin), c.target) << "and settles on it exactly";
    }
}

TEST_F(PinTest, APullReleasesTheTouchingBallsAndEveryBallChainedToThem) {
    Pin& pin = ReadyPin();
    Ball& far = PlaceBall({3.0f, 0.4f, 0.0f}, "far");
    Ball& chained = PlaceBall({1.0f, 0.85f, 0.0f}, "chained");  // 0.45 from `next`
    Ball& next = PlaceBall({1.0f, 0.4f, 0.0f}, "next");         // exactly 0.5 from `touching`
    Ball& touching = PlaceBall({0.5f, 0.4f, 0.0f}, "touching");
    Ball& beyond = PlaceBall({1.51f, 0.4f, 0.0f}, "beyond");  // 0.51 from `next`
    // Registered in an order other than the chain's, so the expected list below shows the search
    // working outward from the touching ball. `chained` is about 0.67 from `touching` and gets in
    // through `next`; `beyond` is about 0.68 from `chained`, so neither neighbour brings it in.
    for (Ball* ball : {&far, &chained, &next, &touching, &beyond}) BallsManager::Instance().Balls.emplace_back(ball);
    pin.TouchingBalls.emplace_back(&touching);

    pin.TriggerPull();
    EXPECT_EQ(Listed(pin.LeavingBalls), (std::vector<Ball*>{&touching, &next, &chained}));
    EXPECT_TRUE(pin.TouchingBalls.empty());
    EXPECT_FALSE(pin.CanShowNux());
}

TEST_F(PinTest, ABallRestingOnTheBarIsSeenAndAHintMayPointAtThePin) {
    Pin& pin = ReadyPin();
    EXPECT_FALSE(pin.CanShowNux()) << "nothing rests on it yet";
    BallRestingOn(pin);
    EXPECT_TRUE(pin.CanShowNux());
}

TEST_F(PinTest, APinWhoseReleasedBallsHaveFallenOutIsRemovedWithItsEffect) {
    Constants::EnableDeletePins = true;
    Pin& pin = ReadyPin();
    BallRestingOn(pin);
    // The reference turns false once the pin is destroyed, which lets the test ask about the pin
    // after `pin` itself may no longer be used.
    const engine::Ref<Pin> ref(pin);

    pin.TogglePushAndPull();
    RunUntilPushedIn(pin, 2.0);
    ASSERT_EQ(pin.GetCurPinState(), PinState::PushedIn) << "the ball has left the trigger area";
    EXPECT_TRUE(pin.LeavingBalls.empty());
    EXPECT_EQ(feedback, (Feedback{kPull[0], kPull[1], kPush[0], kPush[1]}));
    EXPECT_TRUE(pin.IsDestroying);
    RunFor(0.05);
    EXPECT_TRUE(ref) << "removed only 0.1 s later";
    EXPECT_TRUE(test::VecNear(ContainerAt(pin), glm::vec3(2.8f, 0.0f, 0.0f), 1e-5f)) << "the bar stays out until then";

    RunFor(0.1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(level->AllPins.empty());
    const auto effects = scene->FindObjectsOfType<engine::ParticleSystem>();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->GetGameObject().GetParent(), &LevelObject()) << "under the pin's parent, so it outlives it";
    // The effect appears where the pulled container is, at 2.8, not at the pin's origin or at the
    // End, which is then at 4.8.
    EXPECT_TRUE(test::VecNear(effects[0]->GetTransform().GetPosition(), glm::vec3(2.8f, 0.0f, 0.0f), 1e-4f));
    EXPECT_TRUE(effects[0]->IsPlaying());
}

TEST_F(PinTest, WithoutPinRemovalThePinSlidesBackIn) {
    Constants::EnableDeletePins = false;
    Pin& pin = ReadyPin();
    BallRestingOn(pin);
    pin.TogglePushAndPull();
    RunUntilPushedIn(pin, 2.0);
    ASSERT_EQ(pin.GetCurPinState(), PinState::PushedIn);
    RunFor(0.5);
    EXPECT_FALSE(pin.IsDestroying);
    EXPECT_EQ(ContainerAt(pin), glm::vec3(0.0f));
    EXPECT_EQ(level->AllPins.size(), 1u);
    EXPECT_EQ(EffectCount(), 0);
}

TEST_F(PinTest, ADropperPinReleasesTheNextBatchAndSlidesBackUntilTheDropperIsEmpty) {
    BallsManager::Instance().BallPrefab = &ballTemplate.Root();
    int x = 10;
    for (bool deletePins : {true, false}) {
        SCOPED_TRACE(deletePins ? "pin removal on" : "pin removal off");
        Constants::EnableDeletePins = deletePins;
        auto& dropper = LevelObject().CreateChild("Dropper").AddComponent<BallsSpawner>();
        dropper.GetTransform().SetLocalPosition({-10.0f, 5.0f, 0.0f});
        dropper.NoOfSpawns = 2;
        dropper.SpawnBallCt = 2;
        dropper.SetUp({0, 1, 2, 3});
        // The offset grows before use, so the pins stand at x = 20 and x = 30, well away from the
        // dropper at -10 and from each other.
        Pin& pin = ReadyPin({static_cast<float>(x += 10), 0.0f, 0.0f});
        pin.CurBallsSpawner = &dropper;
        const engine::Ref<Pin> ref(pin);

        for (int release = 1; release <= 2; ++release) {
            // Counted anew for each release, because balls from earlier batches and from the first
            // round add up.
            const int before = BallsManager::Instance().GetBallsCt();
            pin.TriggerPull();
            RunFor(0.3);
            pin.TriggerPush();
            RunFor(0.3);
            EXPECT_EQ(dropper.RemainingSpawnCt, 2 - release);
            EXPECT_EQ(BallsManager::Instance().GetBallsCt(), before + 2);
            EXPECT_EQ(ContainerAt(pin), glm::vec3(0.0f));
            // This holds after the second release too, when nothing remains: the push that follows
            // the last batch still slides the pin back, and removal waits for the next pull and
            // push.
            EXPECT_FALSE(pin.IsDestroying);
        }
        // Empty now: the pin goes back in like any other.
        pin.TriggerPull();
        RunFor(0.3);
        pin.TriggerPush();
        RunFor(0.3);
        EXPECT_EQ(static_cast<bool>(ref), !deletePins);
    }
}

TEST_F(PinTest, ThePinGoesBackInWhenTheBoardRestsAtLeastOneSecondAfterThePull) {
    Constants::EnableDeletePins = false;
    Pin& pin = ReadyPin();
    level->AllPins.clear();  // the test plays the level's part
    struct Case {
        bool allBallsStopped;
        float pulledFor;
        PinState after;
    };
    for (const Case& c : {Case{true, 0.9f, PinState::PulledOut}, Case{true, 1.0f, PinState::PushedIn},
                          Case{false, 5.0f, PinState::PulledOut}}) {
        SCOPED_TRACE(testing::Message() << c.allBallsStopped << " after " << c.pulledFor << " s");
        pin.SetCurPinState(PinState::PulledOut, true);
        // Moving the start time back stands in for waiting: 0.9 s is too short, exactly 1.0 s is
        // enough, and 5 s does not help while balls still move.
        pin.StateStartTime = engine::Time::time - c.pulledFor;
        pin.UpdateLogic(c.allBallsStopped);
        EXPECT_EQ(pin.GetCurPinState(), c.after);
        // Each case must start from a pin that is in, or the next pull would be a repeat of the
        // current state and do nothing.
        pin.SetCurPinState(PinState::PushedIn, true);
    }
}

TEST_F(PinTest, APinPulledWithNothingOnItGoesBackInOnlyOnceTheLevelSeesTheBoardAtRest) {
    Constants::EnableDeletePins = false;
    Pin& pin = ReadyPin();
    // Far from the pin, so it does not enter the trigger area and affects the pin just by keeping
    // the board from being at rest.
    Ball& falling = PlaceBall({-20.0f, 0.0f, 0.0f});
    BallsManager::Instance().SetUp();
    Settle(falling);
    pin.TriggerPull();
    EXPECT_TRUE(pin.LeavingBalls.empty());
    RunFor(1.5);
    EXPECT_EQ(pin.GetCurPinState(), PinState::PulledOut) << "a ball is still falling";

    falling.MakeKinematic();
    // A short run is enough, as the pin has already been out for 1.5 s and was waiting for the
    // board alone.
    RunFor(0.1);
    EXPECT_EQ(pin.GetCurPinState(), PinState::PushedIn);
}

TEST_F(PinTest, TheTriggerAreaRecordsBallsWhileTheyAreInItAndOnlyWhileThePinIsIn) {
    Pin& pin = ReadyPin();
    Ball& a = PlaceBall({20.0f, 0.0f, 0.0f}, "a");
    Ball& b = PlaceBall({30.0f, 0.0f, 0.0f}, "b");
    auto& wall = LevelObject().CreateChild("Wall").AddComponent<engine::BoxCollider2D>();

    pin.OnTriggerEnter2D(ColliderOf(a));
    pin.OnTriggerEnter2D(ColliderOf(a));
    pin.OnTriggerEnter2D(wall);
    EXPECT_EQ(Listed(pin.TouchingBalls), (std::vector<Ball*>{&a})) << "once, and balls only";
    pin.OnTriggerEnter2D(ColliderOf(b));
    pin.OnTriggerExit2D(ColliderOf(a));
    EXPECT_EQ(Listed(pin.TouchingBalls), (std::vector<Ball*>{&b})) << "a ball that leaves is forgotten";
    // Empties the list before the pull, so that the pull has no ball to release and the later
    // entry is the one thing tested.
    pin.OnTriggerExit2D(ColliderOf(b));

    pin.TriggerPull();
    pin.OnTriggerEnter2D(ColliderOf(b));
    EXPECT_TRUE(pin.TouchingBalls.empty()) << "a ball entering a pulled pin is not recorded";
}

TEST_F(PinTest, ThePinGoesBackInWhenTheLastReleasedBallLeaves) {
    Constants::EnableDeletePins = false;
    Pin& pin = ReadyPin();
    Ball& a = PlaceBall({20.0f, 0.0f, 0.0f}, "a");
    Ball& b = PlaceBall({30.0f, 0.0f, 0.0f}, "b");
    Ball& stranger = PlaceBall({40.0f, 0.0f, 0.0f}, "stranger");
    pin.OnTriggerEnter2D(ColliderOf(a));
    pin.OnTriggerEnter2D(ColliderOf(b));
    pin.TriggerPull();

    // The stranger was not on the pin when it was pulled, so its exit must not count towards the
    // balls still expected to leave.
    pin.OnTriggerExit2D(ColliderOf(stranger));
    pin.OnTriggerExit2D(ColliderOf(a));
    EXPECT_EQ(pin.GetCurPinState(), PinState::PulledOut) << "b has not left yet";
    feedback.clear();
    pin.OnTriggerExit2D(ColliderOf(b));
    EXPECT_EQ(pin.GetCurPinState(), PinState::PushedIn);
    EXPECT_EQ(feedback, kPush);
}

// The level destroys a pin it lists, which ends a second removal with the pin; one it no
// longer lists stays, and only the guard keeps a second removal from popping again.
TEST_F(PinTest, TheRemovalRunsOncePerPin) {
    for (const bool listed : {true, false}) {
        Pin& pin = ReadyPin();
        if (!listed) level->AllPins.clear();
        const engine::Ref<Pin> ref(pin);
        const int before = EffectCount();
        pin.StartCoroutine(pin.OnDestroyPin());
        pin.StartCoroutine(pin.OnDestroyPin());
        RunFor(0.2);
        EXPECT_EQ(static_cast<bool>(ref), !listed) << listed;
        // Compared with the count before, since the effect of the first round may still be in the
        // scene.
        EXPECT_EQ(EffectCount() - before, 1) << listed;
        if (ref) engine::Destroy(ref->GetGameObject());
        Tick();
    }
}

TEST_F(PinTest, ATapDuringTheLastTenthOfASecondStillPullsButThePinGoesAllTheSame) {
    Constants::EnableDeletePins = true;
    Pin& pin = ReadyPin();
    const engine::Ref<Pin> ref(pin);
    pin.TogglePushAndPull();
    RunFor(0.3);
    // This push starts the removal, and the next toggle follows without a tick between them, so it
    // falls inside the 0.1 s before the pin goes.
    pin.TogglePushAndPull();
    feedback.clear();
    pin.TogglePushAndPull();
    EXPECT_EQ(feedback, kPull);
    RunFor(0.2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(EffectCount(), 1);
}

TEST_F(PinTest, PushingInAPinNotYetSetUpIsItsSilentSetUp) {
    Pin& pin = PlacePin(glm::vec3(0.0f), 2.0f);
    pin.TriggerPush();
    EXPECT_EQ(pin.GetCurPinState(), PinState::PushedIn);
    EXPECT_TRUE(test::VecNear(pin.PinPulledOutLocalPos, glm::vec2(2.8f, 0.0f), 1e-5f));
    // The first frame would normally do the set-up; here it finds the pin already in and must
    // neither repeat it nor make a sound.
    Tick();
    EXPECT_EQ(pin.GetCurPinState(), PinState::PushedIn);
    EXPECT_TRUE(feedback.empty());
}

TEST_F(PinTest, WinningTheLevelPushesEveryPulledPinInAudibly) {
    Constants::EnableDeletePins = false;
    Pin& pulled = ReadyPin();
    Pin& resting = ReadyPin({5.0f, 0.0f, 0.0f});
    pulled.TriggerPull();
    feedback.clear();
    // The resting pin is pushed as well, but it is already in that state, so the call leaves it
    // silent and one push is logged in all.
    LevelSetup::Instance().OnLevelComplete();
    EXPECT_EQ(pulled.GetCurPinState(), PinState::PushedIn);
    EXPECT_EQ(resting.GetCurPinState(), PinState::PushedIn);
    EXPECT_EQ(feedback, kPush) << "only the pin that moved is heard";
}

}  // namespace
}  // namespace tavimo
