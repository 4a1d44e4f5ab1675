#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace tavimo {

// The pointing hand of the first-use hint: a short press, then a drag along the pin's pull
// direction, over and over until the hint is shown again somewhere else.
class NuxHand : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> MoveContainerGo;  // pulses and slides
    engine::Ref<engine::RectTransform> RotContainerGo;   // turned towards the pull
    glm::vec3 FinalMovePos{0.0f};
    engine::Tween ScaleTween;
    engine::Tween MoveTween;

    static constexpr float TapStage1Duration = 0.02f;
    static constexpr float TapStage2Duration = 0.08f;
    static constexpr float MoveDelay = 0.1f;
    static constexpr float MoveDuration = 0.6f;
    // How far the hand drags, in interface units.
    static constexpr float DragLength = 200.0f;
    // The fingertip stays at least this far inside the canvas, so the whole drag is seen.
    static constexpr float EdgeMargin = 40.0f;

    void AnimateNuxHand(glm::vec2 moveDir);
    void AnimateMove();

    // The hand's turn for a pull direction: 0 for left or right, 90 for up or down.
    static float TurnDegrees(glm::vec2 moveDir);
    // How far a drag from `start` along the unit direction `moveDir` may go inside a canvas of
    // `canvasSize` centred on the origin: DragLength, or less near the canvas's edge.
    static float DragLengthWithin(glm::vec2 start, glm::vec2 moveDir, glm::vec2 canvasSize);

private:
    void ScaleTo(float scale, float duration);
    void PressDeeper();
    void Drag();
};

}  // namespace tavimo
