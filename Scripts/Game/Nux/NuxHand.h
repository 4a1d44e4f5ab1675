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
    // The hand's picture in interface units, and its fingertip as fractions of it from its
    // bottom left: the picture reaches from the fingertip mostly to the right and down.
    static constexpr float PictureWidth = 170.0f;
    static constexpr float PictureHeight = 200.0f;
    static constexpr float FingertipX = 0.2f;
    static constexpr float FingertipY = 0.95f;
    // Its scale while pressed at the grip, where it is largest, and at the end of the drag.
    static constexpr float PressedScale = 1.1f;
    static constexpr float DraggedScale = 0.9f;
    // The whole picture stays at least this far inside the canvas at the end of the drag: a
    // tenth of a world unit or more on every phone shape, as the board's content keeps.
    static constexpr float PictureMargin = 10.0f;

    // A box in interface units round the fingertip.
    struct Extent {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };

    void AnimateNuxHand(glm::vec2 moveDir);
    void AnimateMove();

    // The hand's turn for a pull direction: 0 for left or right, 90 for up or down.
    static float TurnDegrees(glm::vec2 moveDir);
    // How far a drag from `start` along the unit direction `moveDir` may go inside a canvas of
    // `canvasSize` centred on the origin: DragLength, or less near the canvas's edge.
    static float DragLengthWithin(glm::vec2 start, glm::vec2 moveDir, glm::vec2 canvasSize);
    // The picture's box round the fingertip, turned by `turnDegrees` and scaled by `scale`.
    static Extent PictureAround(float turnDegrees, float scale);
    // As DragLengthWithin, and shorter still where the picture, not only its fingertip, would
    // leave the canvas: a pin near the screen's side drags its hand less than the fingertip
    // alone would allow. The drag the game plays.
    static float DragLengthKeepingHandWithin(glm::vec2 start, glm::vec2 moveDir, glm::vec2 canvasSize);

private:
    void ScaleTo(float scale, float duration);
    void PressDeeper();
    void Drag();
};

}  // namespace tavimo
