/*
 * Runs a ball from set-up to its pop on a match. State changes go through SetCurBallState, which
 * adds the entry actions, or straight to EnterState, which stamps the time and decides whether
 * Update is needed. Tweens drive the scale, while Update moves a flying ball along its arc, so the
 * two run side by side on separate clocks. Once MakeKinematic has destroyed the body, CurRb is
 * null and the physics helpers do nothing.
 */
#include "Scripts/Game/Ball/Ball.h"

#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Scripts/Framework/HapticFeedbackManager.h"
#include "Scripts/Framework/MathParabola.h"
#include "Scripts/Game/Audio/AudioManager.h"
#include "Scripts/Game/Ball/BallsGroup.h"
#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/Common/RefGOManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/loop/Time.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace tavimo {
namespace {

// A ball counts as settled in this long after it was set up or its pop-in ended.
constexpr float kSettleTime = 0.5f;
// The pop-in overshoots to this scale before it settles at 1.
constexpr float kSpawnOvershoot = 1.25f;
// Slack on top of the pop-in's own length before the per-frame guard forces its end.
constexpr float kSpawnGuardSlack = 0.05f;
// The flight into the tray pops to this factor of the in-hand scale halfway through.
constexpr float kFlightOvershoot = 1.25f;
// The two pop scales are absolute, unlike kFlightOvershoot, which multiplies the in-hand scale.
constexpr float kDestroyShrink = 0.85f;
constexpr float kDestroyPop = 1.3f;

glm::vec3 Uniform(float s) { return glm::vec3(s); }

}  // namespace

void Ball::SetUp(BallsGroup* ballsGroup, int ballIndex, std::int32_t ballType, const engine::MaterialPtr& ballMat) {
    CurBallsGroup = ballsGroup;
    AliveTime = engine::Time::timeAsDouble;
    BallType = ballType;
    IsKinematic = false;
    if (engine::MeshRenderer* renderer = GetFirstMeshRenderer()) renderer->SetSharedMaterial(ballMat);
    // Must come before SetUpScaleUp, which switches the body's simulation off through CurRb.
    CurRb = GetComponent<engine::Rigidbody2D>();
    SetUpScaleUp(ballIndex);
    EnterState(BallState::InBoard);
}

// Leaves type, material and scale as the template has them and runs no pop-in, so such a ball
// counts as spawning only for kSettleTime.
void Ball::SetUp(BallsGroup* ballsGroup) {
    CurBallsGroup = ballsGroup;
    AliveTime = engine::Time::timeAsDouble;
    CurRb = GetComponent<engine::Rigidbody2D>();
    EnterState(BallState::InBoard);
}

void Ball::SetCurBallsGroup(BallsGroup* ballsGroup) { CurBallsGroup = ballsGroup; }

void Ball::SetCurBallState(BallState newState) {
    // Asking for the current state again does nothing, so a second PrepareToDestroy cannot start
    // the pop animation twice.
    if (newState == CurBallState) return;
    if (newState == BallState::PrepareToDestroy) PlayDestroyBallAnimation();
    if (newState == BallState::Moving) MakeKinematic();
    EnterState(newState);
}

// A change of state without the entry actions, for the set-up and the end of a flight.
void Ball::EnterState(BallState state) {
    if (state == CurBallState) return;
    // StepFlight measures its progress from this time, so entering Moving is what starts the
    // flight's clock.
    StateStartTime = engine::Time::timeAsDouble;
    CurBallState = state;
    RestIfNothingToDo();
}

engine::MeshRenderer* Ball::GetFirstMeshRenderer() const {
    return GetComponentInChildren<engine::MeshRenderer>(true);
}

bool Ball::IsSpawning() const { return IsSpawnAnimating || engine::Time::timeAsDouble - AliveTime < kSettleTime; }

// Repeated calls return at once. CurRb is cleared here so that later calls find no body rather
// than one already handed to Destroy.
void Ball::MakeKinematic() {
    if (IsKinematic) return;
    IsKinematic = true;
    engine::Destroy(GetComponent<engine::CircleCollider2D>());
    engine::Destroy(GetComponent<engine::Rigidbody2D>());
    CurRb = nullptr;
}

void Ball::MoveBall(bool moveToHand, std::function<void()> completeCallback) {
    // The start is read relative to the parent the ball has now, so it must already hang below its
    // target slot when this is called.
    MoveStartLocalPos = GetTransform().GetLocalPosition();
    MoveEndLocalPos = glm::vec3(0.0f);
    if (moveToHand) {
        StartCoroutine(MoveToPlayerHandWithDelay(std::move(completeCallback)));
        return;
    }
    // A hop has no scale tween, so the in-hand scale is set at once. The callback is not used on
    // this path.
    GetTransform().SetLocalScale(Uniform(Constants::InHandScale));
    MoveDuration = MoveSpotSwapDuration;
    MoveHeight = MoveSpotSwapHeight;
    SetCurBallState(BallState::Moving);
}

// The scale grows to the overshoot in the first half of MoveToHandDuration and returns in the
// second, 0.15 seconds each, while StepFlight moves the ball. The callback hangs on the second
// tween, so it follows the scale animation and not the state change to IdleInHand.
engine::Routine Ball::MoveToPlayerHandWithDelay(std::function<void()> completeCallback) {
    MakeKinematic();
    MoveDuration = MoveToHandDuration;
    MoveHeight = MoveToHandHeight;
    const glm::vec3 inHand = Uniform(Constants::InHandScale);
    const float half = 0.5f * MoveToHandDuration;
    engine::Transform& t = GetTransform();
    engine::Tweens::Scale(t, kFlightOvershoot * inHand, half)
        .Ease(engine::Ease::InOutQuad)
        .OnComplete([&t, inHand, half, callback = std::move(completeCallback)] {
            engine::Tweens::Scale(t, inHand, half)
                .Ease(engine::Ease::InOutQuad)
                .OnComplete([&t, inHand, callback] {
                    if (callback) callback();
                    // Set after the callback, so a scale the callback gave the ball is
                    // overwritten.
                    t.SetLocalScale(inHand);
                    AudioManager::Instance().PlayBallCollect();
                    HapticFeedbackManager::PlayHaptic_Selection();
                });
        });
    SetCurBallState(BallState::Moving);
    co_await engine::NextFrame{};
}

// Waits for the preview time, shrinks the ball, then swells it in half the shrink's time. Only
// after that does the burst appear and the ball get switched off; its object is not destroyed
// here.
void Ball::PlayDestroyBallAnimation() {
    engine::Transform& t = GetTransform();
    engine::Tweens::Scale(t, Uniform(kDestroyShrink), Constants::BallDestroyScaleDuration)
        .Delay(Constants::BallDestroyPreviewDuration)
        .Ease(engine::Ease::InOutQuad)
        .OnComplete([this, &t] {
            engine::Tweens::Scale(t, Uniform(kDestroyPop), 0.5f * Constants::BallDestroyScaleDuration)
                .Ease(engine::Ease::InOutQuad)
                .OnComplete([this] {
                    SpawnExplosion();
                    GetGameObject().SetActive(false);
                });
        });
}

// The burst is a copy of the shared effect, left in the scene at the ball's place; the
// effect's own asset decides when it goes.
void Ball::SpawnExplosion() {
    engine::ParticleSystem* effect = RefGOManager::Instance().BallExplosionEffect.Get();
    if (!effect) return;
    const glm::quat noRotation(1.0f, 0.0f, 0.0f, 0.0f);
    engine::Instantiate(*effect, GetTransform().GetPosition(), noRotation).Play();
}

void Ball::SetUpScaleUp(int ballIndex) {
    engine::Transform& t = GetTransform();
    t.SetLocalScale(glm::vec3(0.0f));
    // Physics stays off while the ball grows, so the body is not simulated until the pop-in ends.
    SetSimulated(false);
    IsSpawnAnimating = true;
    // Update has to run during the pop-in, since the overdue check lives there.
    RestIfNothingToDo();
    SpawnAnimStartTime = engine::Time::timeAsDouble;
    const float delay = Constants::SpawnAnimDelayByIdx * static_cast<float>(ballIndex);
    // The guard must outlast the delay and both tweens, or it would cut the pop-in short. The
    // delay grows with the index: ball 3 waits three times SpawnAnimDelayByIdx, and its guard is
    // longer by as much.
    SpawnAnimDuration = Constants::SpawnAnimScaleDown + (Constants::SpawnAnimScaleOut + delay) + kSpawnGuardSlack;
    engine::Tweens::Scale(t, Uniform(kSpawnOvershoot), Constants::SpawnAnimScaleOut)
        .Delay(delay)
        .Ease(engine::Ease::InOutQuad)
        .OnComplete([this, &t] {
            engine::Tweens::Scale(t, Uniform(1.0f), Constants::SpawnAnimScaleDown)
                .Ease(engine::Ease::InOutQuad)
                .OnComplete([this, &t] {
                    t.SetLocalScale(Uniform(1.0f));
                    // Restarts the settle time, so IsSpawning stays true for another kSettleTime
                    // after the pop-in.
                    AliveTime = engine::Time::timeAsDouble;
                    SetSimulated(true);
                    IsSpawnAnimating = false;
                    RestIfNothingToDo();
                });
        });
}

void Ball::SetSimulated(bool simulated) {
    if (engine::Rigidbody2D* rb = CurRb.Get()) rb->SetSimulated(simulated);
}

void Ball::Update() {
    EndScaleUpIfOverdue();
    if (CurBallState == BallState::Moving) StepFlight();
    // EndScaleUpIfOverdue does not update the idle flag itself, so this call lets the ball rest in
    // the same frame.
    RestIfNothingToDo();
}

// A ball's Update has work only while it pops in or flies; a board of balls lying still
// then costs the frame loop nothing.
void Ball::RestIfNothingToDo() { SetIdle(!IsSpawnAnimating && CurBallState != BallState::Moving); }

// Ends the pop-in even when its tweens were killed, say by a new level killing all tweens.
void Ball::EndScaleUpIfOverdue() {
    if (!IsSpawnAnimating || engine::Time::timeAsDouble - SpawnAnimStartTime < SpawnAnimDuration) return;
    IsSpawnAnimating = false;
    SetSimulated(true);
    GetTransform().SetLocalScale(Uniform(1.0f));
}

void Ball::StepFlight() {
    // The times are subtracted as doubles and only the small difference becomes a float, which
    // keeps precision late in a long session.
    const float elapsed = static_cast<float>(engine::Time::timeAsDouble - StateStartTime);
    engine::Transform& t = GetTransform();
    if (elapsed < MoveDuration) {
        // The offset shifts only the start of the arc, so the ball leaves from 2 units lower in z
        // but still heads for the slot's origin. At 0.075 of 0.3 seconds the fraction passed is
        // 0.25.
        t.SetLocalPosition(MathParabola::ParabolaOnZ(MoveStartLocalPos + BallPopoutOffset, MoveEndLocalPos, MoveHeight,
                                                     elapsed / MoveDuration));
        return;
    }
    // The last frame before the end seldom falls exactly on it, so the ball is put on the target
    // itself.
    t.SetLocalPosition(MoveEndLocalPos);
    EnterState(BallState::IdleInHand);
}

void Ball::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if constexpr (!EnableBallCollisionEfx) return;
    const engine::Rigidbody2D* rb = CurRb.Get();
    engine::ParticleSystem* effect = BallHitEffect.Get();
    // The contact count is checked here because the first contact is read below.
    if (!rb || !effect || !collision.gameObject || collision.contactCount == 0) return;
    if (!collision.gameObject->GetComponent<Ball>()) return;
    if (glm::length(rb->GetVelocity()) <= Constants::BallVelocityThreshold) return;
    const glm::vec2 point = collision.contacts[0].point;
    effect->GetTransform().SetPosition(glm::vec3(point, 0.0f));
    effect->Play();
}

}  // namespace tavimo
