/*
 * Holds one ball for the tray and animates the slot around it. PerformMoveToSpot takes a ball and
 * starts its flight, with a pulse as the landing callback; ClearCurBall lets go of it with a
 * wobble. Both effects are chains of tweens in which each step starts the next on completion.
 */
#include "Scripts/Game/Player/PlayerHandSlot.h"

#include <glm/gtc/quaternion.hpp>

#include "Scripts/Game/Ball/Ball.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace tavimo {
namespace {

// The landing pulse: dip, overshoot, settle; 0.375 s in all.
constexpr float kPulseDip = 0.9f;
constexpr float kPulseOvershoot = 1.2f;
constexpr float kPulseDipDuration = 0.15f;
constexpr float kPulseOvershootDuration = 0.125f;
constexpr float kPulseSettleDuration = 0.1f;

// The leaving wobble about z, in degrees: left, right, then smaller swings back to rest;
// 0.525 s in all.
constexpr float kWobbleLeft1 = -5.0f;
constexpr float kWobbleRight1 = 5.0f;
constexpr float kWobbleLeft2 = -2.5f;
constexpr float kWobbleRight2 = 2.5f;
constexpr float kWobbleRest = 0.0f;

engine::Tween ScaleTo(engine::Transform& t, float scale, float duration) {
    return engine::Tweens::Scale(t, glm::vec3(scale), duration).Ease(engine::Ease::InOutQuad);
}

engine::Tween TurnTo(engine::Transform& t, float degrees, float duration) {
    return engine::Tweens::Rotate(t, glm::vec3(0.0f, 0.0f, degrees), duration).Ease(engine::Ease::InOutQuad);
}

}  // namespace

// The slot the ball came from is not touched, so the caller has to clear or refill it. A null ball
// just empties this slot, without the wobble.
void PlayerHandSlot::PerformMoveToSpot(Ball* ball, bool moveToHand) {
    CurBall = ball;
    if (!ball) return;
    ball->GetTransform().SetParent(&GetTransform(), true);
    // The slot may be gone before the ball lands, so the callback holds a Ref and tests it.
    engine::Ref<PlayerHandSlot> self(this);
    ball->MoveBall(moveToHand, [self] {
        if (self) self->PlaySpotCollectEffect();
    });
}

// Drops only the reference: the ball stays a child of this slot until it is moved elsewhere or
// destroyed.
void PlayerHandSlot::ClearCurBall() {
    PlaySpotClearEffect();
    CurBall.Reset();
}

// Tweens die with the slot's object, so the chain needs no check of its own.
void PlayerHandSlot::PlaySpotCollectEffect() {
    engine::Transform& t = GetTransform();
    // Each pulse starts from full size, whatever scale an earlier one left.
    t.SetLocalScale(glm::vec3(1.0f));
    ScaleTo(t, kPulseDip, kPulseDipDuration).OnComplete([&t] {
        ScaleTo(t, kPulseOvershoot, kPulseOvershootDuration).OnComplete([&t] {
            ScaleTo(t, 1.0f, kPulseSettleDuration).OnComplete([&t] { t.SetLocalScale(glm::vec3(1.0f)); });
        });
    });
}

void PlayerHandSlot::PlaySpotClearEffect() {
    engine::Transform& t = GetTransform();
    // The later steps run after this call has returned, so the local rest is captured by value; t
    // refers to the slot's own transform and can be captured by reference.
    const glm::quat rest = engine::Transform::Euler({0.0f, 0.0f, kWobbleRest});
    t.SetRotation(rest);
    TurnTo(t, kWobbleLeft1, 0.15f).OnComplete([&t, rest] {
        TurnTo(t, kWobbleRight1, 0.125f).OnComplete([&t, rest] {
            TurnTo(t, kWobbleLeft2, 0.1f).OnComplete([&t, rest] {
                TurnTo(t, kWobbleRight2, 0.075f).OnComplete([&t, rest] {
                    TurnTo(t, kWobbleRest, 0.075f).OnComplete([&t, rest] { t.SetRotation(rest); });
                });
            });
        });
    });
}

}  // namespace tavimo
