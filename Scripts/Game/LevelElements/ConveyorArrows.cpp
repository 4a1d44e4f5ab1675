/*
 * Spreads arrow sprites along a ramp's path and moves them with game time. Start makes the arrows
 * once, from the path's length at that moment; LateUpdate then reads the path and the slide
 * direction afresh and places every arrow. Positions are computed from the clock, not accumulated,
 * so no arrow drifts from its neighbours.
 */
#include "Scripts/Game/LevelElements/ConveyorArrows.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/path/VertexPath.h"

namespace tavimo {

void ConveyorArrows::Start() {
    if (!Ramp) Ramp = GetComponent<LevelElementSlideRamp>();
    const float length = Ramp ? Ramp->GetCurPath().GetLength() : 0.0f;
    // A path 2.0 long gets floor(3.33) = 3 arrows, starting at 0.3, 0.9 and 1.5.
    const int count = static_cast<int>(std::floor(length / kSpacing));
    for (int i = 0; i < count; ++i)
        arrows_.emplace_back(&engine::SpriteRenderer::AddChild(GetGameObject(), "Arrow", "conveyor-arrow", glm::vec2(kSize)));
}

float ConveyorArrows::DistanceOf(int index, double seconds, float length, bool reverse) {
    if (length <= 0.0f) return 0.0f;
    const double travelled = std::fmod(seconds * kSpeed, static_cast<double>(length));
    // Adding the length keeps the sum positive in reverse. For index 1, 2 s and length 3,
    // travelled is 1.2: forward gives 5.1, wrapped to 2.1, and reverse gives 2.7.
    const double d = std::fmod(index * static_cast<double>(kSpacing) + kSpacing * 0.5 + (reverse ? -travelled : travelled) + length,
                               static_cast<double>(length));
    return static_cast<float>(d);
}

void ConveyorArrows::LateUpdate() {
    if (!Ramp || arrows_.empty()) return;
    const engine::VertexPath& path = Ramp->GetCurPath();
    const float length = path.GetLength();
    if (length <= 0.0f) return;
    const bool reverse = Ramp->CurSlideDir == LevelElementSlideRamp::SlideDir::Reverse;
    const float step = 0.02f;
    for (std::size_t i = 0; i < arrows_.size(); ++i) {
        const float t = DistanceOf(static_cast<int>(i), engine::Time::timeAsDouble, length, reverse) / length;
        const glm::vec3 at = path.GetPointAtTime(t, engine::EndOfPathInstruction::Stop);
        // The direction is taken across a point on either side, 2% of the path away; at the ends
        // the clamp makes it one-sided.
        const glm::vec3 ahead = path.GetPointAtTime(std::min(t + step, 1.0f), engine::EndOfPathInstruction::Stop) -
                                path.GetPointAtTime(std::max(t - step, 0.0f), engine::EndOfPathInstruction::Stop);
        // Normalizing a zero vector would give NaN, so the arrow keeps its previous pose.
        if (glm::length(glm::vec2(ahead)) < 1e-5f) continue;
        const glm::vec2 dir = glm::normalize(glm::vec2(ahead)) * (reverse ? -1.0f : 1.0f);
        // The chevron's sprite points up (+y); turned to point along the push.
        const float angle = std::atan2(dir.y, dir.x) - 1.5707963f;
        engine::Transform& transform = arrows_[i]->GetTransform();
        transform.SetPosition({at.x, at.y, at.z + kInFront});
        transform.SetRotation(glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
    }
}

}  // namespace tavimo
