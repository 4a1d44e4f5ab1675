#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/LevelElements/RampPathSamples.h"
#include "Scripts/Game/LevelSetup/LevelMeshCreator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/path/VertexPath.h"

namespace tavimo {

// A track piece that works like a conveyor: every frame each ball touching the track gets a
// push along the track's path, forwards or backwards. The push is one value for the whole
// ramp; it builds up while balls are slow and eases back towards SlideForce once they are
// fast.
class LevelElementSlideRamp : public engine::Behaviour {
public:
    enum class SlideDir { Unknown = -1, Forward = 0, Reverse = 1 };

    SlideDir CurSlideDir = SlideDir::Forward;
    float SlideForce = 1.2f;
    // One entry per begun contact that has not ended, so a ball may be listed twice.
    std::vector<engine::Ref<Ball>> SlidingBalls;
    float CurSlideForce = 1.2f;
    // The track whose path the ramp follows: the LevelMeshCreator on this object.
    engine::Ref<LevelMeshCreator> CurPathTool;
    // Sampling step in path time, 1 / (number of path points).
    float CurStepSize = 0.0f;

    static constexpr float SpeedThreshold = 5.0f;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

    // The earliest sampled path time (0, CurStepSize, 2·CurStepSize … up to 1, summed in
    // single precision) whose point is nearest to worldPoint.
    float FindNearestTime(const glm::vec3& worldPoint) const;
    // This frame's push for one ball: the force added to its body, or nothing for a ball
    // without a body or where the path gives no direction.
    std::optional<glm::vec2> PushBall(Ball& ball);
    // The followed path, or an empty one without a track.
    const engine::VertexPath& GetCurPath() const;

private:
    // The samples of the followed path at CurStepSize, taken again when the path or the step
    // changed since they were taken.
    const RampPathSamples& CurrentSamples() const;
    std::optional<glm::vec2> PushBallAlong(const RampPathSamples& samples, Ball& ball);
    void UpdateSlideForce(float speed);

    mutable RampPathSamples samples_;
    mutable const engine::VertexPath* sampledPath_ = nullptr;
    mutable std::uint64_t sampledRevision_ = 0;
    mutable float sampledStep_ = 0.0f;
    mutable bool sampled_ = false;
};

}  // namespace tavimo
