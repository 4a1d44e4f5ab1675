/*
 * Pushes touching balls along a track's path. The contact callbacks keep the list of balls, and
 * every frame Update walks it; PushBall finds the nearest path sample, takes the direction to the
 * next one and adds a force. Start has to run first, as it fetches the track and derives the
 * sampling step. The force value is shared by the whole ramp and adjusted at each push, so it
 * changes faster with more balls on it.
 */
#include "Scripts/Game/LevelElements/LevelElementSlideRamp.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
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
    // A path of 50 points gives a step of 0.02. Without points the step is 0, and PushBall then
    // finds two equal points and adds no force.
    const int points = GetCurPath().NumPoints();
    CurStepSize = points > 0 ? 1.0f / static_cast<float>(points) : 0.0f;
}

const engine::VertexPath& LevelElementSlideRamp::GetCurPath() const {
    // Static, so that the returned reference outlives the call.
    static const engine::VertexPath empty;
    const LevelMeshCreator* tool = CurPathTool.Get();
    return tool ? tool->GetPath() : empty;
}

float LevelElementSlideRamp::FindNearestTime(const glm::vec3& worldPoint) const {
    const engine::VertexPath& path = GetCurPath();
    float best = std::numeric_limits<float>::max();
    float result = 0.0f;
    for (float t = 0.0f; t <= 1.0f; t += CurStepSize) {
        const float d = glm::distance(worldPoint, path.GetPointAtTime(t));
        // The strict comparison keeps the earliest of several equally near samples.
        if (d < best) {
            result = t;
            best = d;
        }
        if (!(CurStepSize > 0.0f)) break;  // not set up: one sample, not an endless scan
    }
    return result;
}

std::optional<glm::vec2> LevelElementSlideRamp::PushBall(Ball& ball) {
    engine::Rigidbody2D* body = ball.GetCurRb();
    if (!body) return std::nullopt;
    const engine::VertexPath& path = GetCurPath();
    const float nearest = std::clamp(FindNearestTime(ball.GetTransform().GetPosition()), 0.0f, 1.0f);
    const glm::vec3 p0 = path.GetPointAtTime(nearest);
    // Clamped so that the sample stays on the path; from time 1 there is no step ahead, and the
    // length test below ends the push.
    const glm::vec3 p1 = path.GetPointAtTime(std::clamp(nearest + CurStepSize, 0.0f, 1.0f));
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
    for (size_t i = 0; i < SlidingBalls.size(); ++i) PushBall(*SlidingBalls[i]);
}

void LevelElementSlideRamp::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (Ball* ball = BallOf(collision)) SlidingBalls.emplace_back(ball);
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
