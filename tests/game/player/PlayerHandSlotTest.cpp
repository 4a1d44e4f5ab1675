/*
 * Runs a tray slot's two tween effects, and its taking and clearing of a ball, frame by frame. The
 * fixture samples a tweened value until the tweens end and reduces the samples to the values where
 * the direction turns, so a chain of tweens can be compared with a short list of targets. The
 * remaining tests place a ball by flight or by hop and then read slot, ball and transform.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/tween/Tweens.h"
#include "tests/game/player/TrayFixture.h"

namespace tavimo {
namespace {

class PlayerHandSlotTest : public test::TrayFixture {
protected:
    // The values a tweened property turns at, sampled every frame until its tweens end: the
    // targets of the chain, in order, ending at the rest value.
    std::vector<float> TurningPoints(const std::function<float()>& read) {
        std::vector<float> samples{read()};
        for (int i = 0; i < 120 && engine::Tweens::ActiveCount() > 0; ++i) {
            Tick();
            // Repeated values are dropped: a difference of 0 would make the product in the turn
            // test 0, which is not negative, and the turn would be missed.
            if (std::abs(read() - samples.back()) > 1e-6f) samples.push_back(read());
        }
        std::vector<float> turns;
        // A turn is where the steps before and after differ in sign: 0.95, 0.9, 1.0 gives -0.05 *
        // 0.1 < 0, so 0.9 is kept.
        for (std::size_t i = 1; i + 1 < samples.size(); ++i)
            if ((samples[i] - samples[i - 1]) * (samples[i + 1] - samples[i]) < 0.0f) turns.push_back(samples[i]);
        turns.push_back(samples.back());
        return turns;
    }

    static void ExpectPath(const std::vector<float>& actual, const std::vector<float>& expected) {
        // Ends this helper on a length mismatch, so the loop cannot index past the end of actual.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << i;
    }
};

TEST_F(PlayerHandSlotTest, ThePulseDipsOvershootsAndRestsAtScaleOne) {
    PlayerHandSlot& slot = Slot(2);
    slot.GetTransform().SetLocalScale(glm::vec3(1.1f));
    const float start = engine::Time::time;
    slot.PlaySpotCollectEffect();
    EXPECT_EQ(slot.GetTransform().GetLocalScale(), glm::vec3(1.0f)) << "starts from 1";
    ExpectPath(TurningPoints([&] { return slot.GetTransform().GetLocalScale().x; }), {0.9f, 1.2f, 1.0f});
    EXPECT_EQ(slot.GetTransform().GetLocalScale(), glm::vec3(1.0f));
    // 0.375 s is 22.5 frames; the tolerance accepts an end between about frames 20 and 25.
    EXPECT_NEAR(engine::Time::time - start, 0.375f, 2.5f * kFrame);
}

TEST_F(PlayerHandSlotTest, TheWobbleSwingsBothWaysAndRestsUnturned) {
    PlayerHandSlot& slot = Slot(2);
    slot.GetTransform().SetEulerAngles({0.0f, 0.0f, 30.0f});
    const float start = engine::Time::time;
    slot.PlaySpotClearEffect();
    EXPECT_EQ(ZDegrees(slot), 0.0f) << "starts unturned";
    ExpectPath(TurningPoints([&] { return ZDegrees(slot); }), {-5.0f, 5.0f, -2.5f, 2.5f, 0.0f});
    EXPECT_EQ(slot.GetTransform().GetRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(engine::Time::time - start, 0.525f, 2.5f * kFrame);
}

TEST_F(PlayerHandSlotTest, ABallFlyingInIsReparentedInPlaceAndPulsesItsSlotOnArrival) {
    Ball& ball = MakeBall(0, 1.5f);
    const glm::vec3 world = ball.GetTransform().GetPosition();
    PlayerHandSlot& slot = Slot(0);
    slot.PerformMoveToSpot(&ball, true);
    EXPECT_EQ(slot.GetCurBall(), &ball);
    EXPECT_FALSE(slot.IsEmpty());
    EXPECT_EQ(ball.GetTransform().GetParent(), &slot.GetTransform());
    const glm::vec3 kept = ball.GetTransform().GetPosition();
    EXPECT_NEAR(kept.x, world.x, 1e-4f);
    EXPECT_NEAR(kept.y, world.y, 1e-4f);
    EXPECT_EQ(ball.GetCurBallState(), BallState::Moving);

    // After 30 frames the pulse may be over and the scale back at 1, so the lowest value on the
    // way is kept; the dip aims at 0.9, well under the 0.95 limit.
    float lowest = 1.0f;
    for (int i = 0; i < 30; ++i) {
        Tick();
        lowest = std::min(lowest, slot.GetTransform().GetLocalScale().x);
    }
    EXPECT_EQ(ball.GetCurBallState(), BallState::IdleInHand);
    EXPECT_EQ(ball.GetTransform().GetLocalPosition(), glm::vec3(0.0f));
    EXPECT_LT(lowest, 0.95f) << "the landing pulse ran";
}

TEST_F(PlayerHandSlotTest, ABallHoppingInDoesNotPulseItsSlot) {
    Ball& ball = MakeBall(0);
    Slot(0).PerformMoveToSpot(&ball, false);
    for (int i = 0; i < 30; ++i) {
        Tick();
        ASSERT_EQ(Slot(0).GetTransform().GetLocalScale(), glm::vec3(1.0f));
    }
    EXPECT_EQ(ball.GetCurBallState(), BallState::IdleInHand);
}

TEST_F(PlayerHandSlotTest, ClearingASlotEmptiesItAndWobbles) {
    Ball& ball = MakeBall(0);
    Slot(1).PerformMoveToSpot(&ball, false);
    Slot(1).ClearCurBall();
    EXPECT_TRUE(Slot(1).IsEmpty());
    Tick(3);
    // The wobble swings towards -5 degrees first, so the angle is negative this early.
    EXPECT_LT(ZDegrees(Slot(1)), -0.01f);
}

}  // namespace
}  // namespace tavimo
