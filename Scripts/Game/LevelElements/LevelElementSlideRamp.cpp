#include "Scripts/Game/LevelElements/LevelElementSlideRamp.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "Scripts/Game/Ball/BallsManager.h"
#include "engine/core/GameObject.h"
#include "engine/path/PathCreator.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace tavimo {
namespace {

constexpr float kMinStepLength = 0.001f;
constexpr float kMinDirectionLength = 0.00001f;
constexpr float kFastEaseBack = 0.05f;
constexpr float kSlowBuildUp = 0.01f;

// The ball on the other side of a contact, if that body carries one.
Ball* BallOf(const engine::Collision2D& collision) {
    engine::GameObject* go = collision.rigidbody ? &collision.rigidbody->GetGameObject() : collision.gameObject;
    return go ? go->GetComponent<Ball>() : nullptr;
}

}  // namespace

void LevelElementSlideRamp::Start() {
    CurSlideForce = SlideForce;
    CurPathTool = GetComponent<LevelMeshCreator>();
    const int points = GetCurPath().NumPoints();
    CurStepSize = points > 0 ? 1.0f / static_cast<float>(points) : 0.0f;
    CurrentSamples();  // taken with the level, not in its first frame of play
}

const engine::VertexPath& LevelElementSlideRamp::GetCurPath() const {
    // Static, so that the returned reference outlives the call.
    static const engine::VertexPath empty;
    const LevelMeshCreator* tool = CurPathTool.Get();
    return tool ? tool->GetPath() : empty;
}

const RampPathSamples& LevelElementSlideRamp::CurrentSamples() const {
    const LevelMeshCreator* tool = CurPathTool.Get();
    const engine::PathCreator* creator = tool ? tool->GetPathCreator() : nullptr;
    const std::uint64_t revision = creator ? creator->GetRevision() : 0;
    const engine::VertexPath& path = GetCurPath();
    if (!sampled_ || &path != sampledPath_ || revision != sampledRevision_ || !(CurStepSize == sampledStep_)) {
        samples_.Build(path, CurStepSize);
        sampledPath_ = &path;
        sampledRevision_ = revision;
        sampledStep_ = CurStepSize;
        sampled_ = true;
    }
    return samples_;
}

float LevelElementSlideRamp::FindNearestTime(const glm::vec3& worldPoint) const {
    const RampPathSamples& samples = CurrentSamples();
    return samples.TimeAt(samples.NearestIndex(worldPoint));
}

std::optional<glm::vec2> LevelElementSlideRamp::PushBall(Ball& ball) { return PushBallAlong(CurrentSamples(), ball); }

std::optional<glm::vec2> LevelElementSlideRamp::PushBallAlong(const RampPathSamples& samples, Ball& ball) {
    engine::Rigidbody2D* body = ball.GetCurRb();
    if (!body) return std::nullopt;
    // The nearest sample's time is already within [0, 1], and its next point is the point at
    // that time + CurStepSize, clamped.
    const int nearest = samples.NearestIndex(ball.GetTransform().GetPosition());
    const glm::vec3& p0 = samples.PointAt(nearest);
    const glm::vec3& p1 = samples.NextPointAt(nearest);
    const float d = glm::distance(p0, p1);
    if (d <= kMinStepLength) return std::nullopt;
    glm::vec3 dir = d > kMinDirectionLength ? (p1 - p0) / d : glm::vec3(0.0f);
    if (CurSlideDir == SlideDir::Reverse) dir = -dir;
    UpdateSlideForce(glm::length(body->GetVelocity()));
    const glm::vec2 force = glm::vec2(dir.x, dir.y) * CurSlideForce;
    body->AddForce(force);
    return force;
}

// Above the threshold 5% of the gap closes per push: with SlideForce 1.2, a force of 2.0 becomes
// 1.96. At or below it the force grows by 0.01 per push.
void LevelElementSlideRamp::UpdateSlideForce(float speed) {
    if (speed > SpeedThreshold)
        CurSlideForce = CurSlideForce + (SlideForce - CurSlideForce) * kFastEaseBack;
    else
        CurSlideForce = CurSlideForce + kSlowBuildUp;
}

void LevelElementSlideRamp::Update() {
    // Entries of destroyed balls would only be skipped; drop them before the walk.
    std::erase_if(SlidingBalls, [](const engine::Ref<Ball>& ball) { return !ball; });
    if (SlidingBalls.empty()) return;
    const RampPathSamples& samples = CurrentSamples();
    for (size_t i = 0; i < SlidingBalls.size(); ++i) PushBallAlong(samples, *SlidingBalls[i]);
}

// The first time the list fills up it makes room for every ball the board has room for,
// each listed twice, so a pile sliding onto the ramp in play does not grow it ball by ball.
void LevelElementSlideRamp::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Ball* ball = BallOf(collision);
    if (!ball) return;
    if (SlidingBalls.size() == SlidingBalls.capacity())
        SlidingBalls.reserve(std::max(2 * SlidingBalls.size() + 1, 2 * BallsManager::Instance().GetBalls().capacity()));
    SlidingBalls.emplace_back(ball);
}

void LevelElementSlideRamp::OnCollisionExit2D(const engine::Collision2D& collision) {
    Ball* ball = BallOf(collision);
    if (!ball) return;
    const auto it = std::find_if(SlidingBalls.begin(), SlidingBalls.end(), [ball](const engine::Ref<Ball>& b) { return b.Get() == ball; });
    // Removes a single entry for the one contact that ended, so a ball with another contact still
    // open keeps being pushed.
    if (it != SlidingBalls.end()) SlidingBalls.erase(it);
}

}  // namespace tavimo
