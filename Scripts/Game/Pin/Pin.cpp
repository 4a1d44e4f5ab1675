#include "Scripts/Game/Pin/Pin.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "Scripts/Framework/HapticFeedbackManager.h"
#include "Scripts/Game/Audio/AudioManager.h"
#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/Ball/BallsSpawner.h"
#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "engine/core/Instantiate.h"
#include "engine/loop/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/RayCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace tavimo {
namespace {

// Pulling slides the bar out this many pin lengths, clear of where it held the balls.
constexpr float kPullOutLengths = 1.4f;
// The slide overshoots its target by one unit, then settles back onto it.
constexpr float kSlideOvershoot = 1.0f;
constexpr float kSlideOutDuration = 0.15f;
constexpr float kSlideSettleDuration = 0.1f;
// A pulled pin waits at least this long before a board at rest lets it go back in.
constexpr float kMinPulledOutTime = 1.0f;
constexpr float kDestroyDelay = 0.1f;

bool Contains(const std::vector<engine::Ref<Ball>>& balls, const Ball* ball) {
    return std::find(balls.begin(), balls.end(), ball) != balls.end();
}

// The ball whose body the collider belongs to, if it is one.
Ball* BallOf(const engine::Collider2D& collider) {
    const engine::Rigidbody2D* body = collider.GetAttachedRigidbody();
    return (body ? body->GetGameObject() : collider.GetGameObject()).GetComponent<Ball>();
}

glm::vec3 Flat(const glm::vec2& v) { return {v.x, v.y, 0.0f}; }

}  // namespace

void Pin::Start() {
    // The label sits among the children only; the pin's own object must stay visible.
    for (int i = 0; i < GetGameObject().GetChildCount() && !DebugText; ++i)
        DebugText = GetGameObject().GetChild(i).GetComponentInChildren<engine::TextMesh>();
    if (DebugText) DebugText->GetGameObject().SetActive(false);
    SetUp();
}

void Pin::SetUp() {
    PinPushedInLocalPos = glm::vec2(0.0f);
    const glm::vec3 end = EndGo ? EndGo->GetTransform().GetLocalPosition() : glm::vec3(0.0f);
    const float length = glm::distance(glm::vec2(end.x, end.y), PinPushedInLocalPos);
    PinPulledOutLocalPos = glm::vec2(kPullOutLengths * length, 0.0f);
    SetCurPinState(PinState::PushedIn, true);
}

void Pin::SetCurPinState(PinState newState, bool isStartUp) {
    if (newState == CurPinState) return;
    if (newState == PinState::PushedIn) PushIn(isStartUp);
    if (newState == PinState::PulledOut) PullOut(isStartUp);
    StateStartTime = engine::Time::timeAsDouble;
    CurPinState = newState;
    if (TouchArea) TouchArea->SetEnabled(newState != PinState::PulledOut);
    StateChanged.Emit(*this, newState);
}

// Entry of PushedIn; CurPinState still holds the state being left.
void Pin::PushIn(bool isStartUp) {
    if (!isStartUp) {
        HapticFeedbackManager::PlayHaptic_MediumImpact();
        AudioManager::Instance().PlayPush();
    }
    const bool wasOut = CurPinState == PinState::PulledOut;
    BallsSpawner* spawner = CurBallsSpawner.Get();
    if (wasOut && spawner && spawner->HasPendingSpawns()) {
        spawner->SpawnBalls();
        MoveContainer(Flat(PinPushedInLocalPos));
    } else if (wasOut && Constants::EnableDeletePins) {
        StartCoroutine(OnDestroyPin());  // the bar stays out until the pin goes
    } else {
        MoveContainer(Flat(PinPushedInLocalPos));
    }
}

void Pin::PullOut(bool isStartUp) {
    if (!isStartUp) {
        HapticFeedbackManager::PlayHaptic_MediumImpact();
        AudioManager::Instance().PlayPull();
    }
    CalcLeavingBalls();
    MoveContainer(Flat(PinPulledOutLocalPos));
}

void Pin::TogglePushAndPull() {
    SetCurPinState(CurPinState == PinState::PushedIn ? PinState::PulledOut : PinState::PushedIn, false);
}

void Pin::TriggerPull() { SetCurPinState(PinState::PulledOut, false); }

void Pin::TriggerPush() {
    // A pin not yet set up is still part of the level's set-up: pushing it in is its
    // set-up, which makes no sound.
    if (CurPinState == PinState::Unknown) {
        SetUp();
        return;
    }
    SetCurPinState(PinState::PushedIn, false);
}

void Pin::UpdateLogic(bool allBallsStopped) {
    if (!allBallsStopped || CurPinState != PinState::PulledOut) return;
    if (engine::Time::timeAsDouble - StateStartTime >= kMinPulledOutTime) SetCurPinState(PinState::PushedIn, false);
}

// The balls against the bar and, breadth first, every ball chained to them.
void Pin::CalcLeavingBalls() {
    // A ball listed twice would still be listed after it left, keeping the pin out.
    for (const engine::Ref<Ball>& ball : TouchingBalls)
        if (ball && !Contains(LeavingBalls, ball.Get())) LeavingBalls.push_back(ball);
    const std::vector<engine::Ref<Ball>>& all = BallsManager::Instance().GetBalls();
    for (std::size_t i = 0; i < LeavingBalls.size(); ++i) {
        const Ball* from = LeavingBalls[i].Get();
        if (!from) continue;
        for (const engine::Ref<Ball>& ref : all) {
            Ball* ball = ref.Get();
            if (ball && !Contains(LeavingBalls, ball) && AreBallsConnected(*from, *ball))
                LeavingBalls.emplace_back(ball);
        }
    }
    TouchingBalls.clear();
}

bool Pin::AreBallsConnected(const Ball& ball1, const Ball& ball2) {
    return glm::distance(ball1.GetTransform().GetPosition(), ball2.GetTransform().GetPosition()) <=
           Constants::ConnectedBallDist;
}

// Overshoots one unit in the direction of travel, then settles. A slide still running is
// left alone: both take the same time, so the newer one ends last and its target stands.
void Pin::MoveContainer(const glm::vec3& destLocalPos) {
    if (!ContainerGo) return;
    engine::Transform& t = ContainerGo->GetTransform();
    glm::vec3 d = destLocalPos - t.GetLocalPosition();
    const float length = glm::length(d);
    d = length > 0.00001f ? d / length : glm::vec3(0.0f);
    engine::Tweens::LocalMove(t, destLocalPos + kSlideOvershoot * d, kSlideOutDuration)
        .Ease(engine::Ease::InOutQuad)
        .OnComplete([&t, destLocalPos] {
            engine::Tweens::LocalMove(t, destLocalPos, kSlideSettleDuration)
                .Ease(engine::Ease::InOutQuad)
                .OnComplete([&t, destLocalPos] { t.SetLocalPosition(destLocalPos); });
        });
}

bool Pin::CanShowNux() const { return CurPinState != PinState::PulledOut && !TouchingBalls.empty(); }

engine::Routine Pin::OnDestroyPin() {
    if (IsDestroying) co_return;
    IsDestroying = true;
    co_await engine::WaitForSeconds{kDestroyDelay};
    SpawnDestroyEffect();
    if (Level* level = LevelSetup::Instance().GetCurLvl()) level->DestroyPin(this);
}

// The effect goes under the pin's parent, so that it outlives the pin.
void Pin::SpawnDestroyEffect() const {
    const engine::GameObject* prefab = PinDestroyPrefab.Get();
    if (!prefab) return;
    const engine::Transform& at = ContainerGo ? ContainerGo->GetTransform() : GetTransform();
    engine::GameObject& effect =
        engine::Instantiate(*prefab, at.GetPosition(), at.GetRotation(), GetTransform().GetParent());
    if (auto* particles = effect.GetComponent<engine::ParticleSystem>()) particles->Play();
}

void Pin::OnTriggerEnter2D(engine::Collider2D& other) {
    if (CurPinState == PinState::PulledOut) return;
    Ball* ball = BallOf(other);
    if (!ball || Contains(TouchingBalls, ball)) return;
    TouchingBalls.emplace_back(ball);
}

void Pin::OnTriggerExit2D(engine::Collider2D& other) {
    Ball* ball = BallOf(other);
    if (!ball) return;
    std::erase(TouchingBalls, engine::Ref<Ball>(ball));
    if (!Contains(LeavingBalls, ball)) return;
    std::erase(LeavingBalls, engine::Ref<Ball>(ball));
    // A released ball destroyed on the way can never leave; it must not keep the pin out.
    std::erase_if(LeavingBalls, [](const engine::Ref<Ball>& b) { return !b; });
    if (LeavingBalls.empty()) SetCurPinState(PinState::PushedIn, false);
}

}  // namespace tavimo
