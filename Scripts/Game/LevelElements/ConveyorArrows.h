#pragma once
#include <vector>

#include "Scripts/Game/LevelElements/LevelElementSlideRamp.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace tavimo {

// Chevrons on a conveyor's face, gliding the way it pushes, so a moving track does not look
// like a plain plank. Drawing only: the ramp's push is the ramp's own.
class ConveyorArrows : public engine::Behaviour {
public:
    engine::Ref<LevelElementSlideRamp> Ramp;

    static constexpr float kSpacing = 0.6f;   // along the path, world units
    static constexpr float kSpeed = 0.6f;     // world units a second
    static constexpr float kSize = 0.22f;
    static constexpr float kInFront = -0.17f;  // just before the track's face

    void Start() override;
    void LateUpdate() override;
    // Path distance of arrow `index` at game time `seconds` for a path `length` long: each
    // glides on by kSpeed, wrapping round, backwards for a reversed ramp.
    static float DistanceOf(int index, double seconds, float length, bool reverse);

private:
    std::vector<engine::Ref<engine::SpriteRenderer>> arrows_;
};

}  // namespace tavimo
