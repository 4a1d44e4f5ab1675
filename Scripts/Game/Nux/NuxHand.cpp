/*
 * Plays a looping press-and-drag hand animation whose drag is shortened to fit the canvas.
 * AnimateNuxHand sets the turn, the drag's end and the starting scale; then AnimateMove,
 * PressDeeper and Drag run as a chain, each started when the previous step's tween completes, and
 * Drag leads back to AnimateMove. FinalMovePos is worked out once per AnimateNuxHand call and
 * reused by each cycle, so the hand must be in place before that call. The static functions hold
 * the geometry and touch no tween.
 */
#include "Scripts/Game/Nux/NuxHand.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

namespace tavimo {

// The angle to the x axis folded into 0 to 90, so opposite directions turn alike: (-0.6, 0.8)
// gives about 127, then 53. A zero vector gives 0.
float NuxHand::TurnDegrees(glm::vec2 moveDir) {
    const float length = glm::length(moveDir);
    if (length <= 0.0f) return 0.0f;
    // Rounding could push the quotient just past 1, where acos returns NaN.
    const float cosine = glm::clamp(moveDir.x / length, -1.0f, 1.0f);
    const float degrees = glm::degrees(std::acos(cosine));
    return degrees > 90.0f ? 180.0f - degrees : degrees;
}

namespace {

// How far a point may move from `start` along the unit `moveDir`, up to `length`, and stay
// within `low` … `high` on both axes.
float RoomWithin(glm::vec2 start, glm::vec2 moveDir, glm::vec2 low, glm::vec2 high, float length) {
    for (int axis = 0; axis < 2; ++axis) {
        // A start already outside gives negative room, which counts as 0 below.
        const float room = moveDir[axis] > 0.0f ? high[axis] - start[axis] : start[axis] - low[axis];
        // Dividing by the component turns room on one axis into length along the drag: 60 units of
        // room at 0.6 allow 100. An axis with almost no movement sets no limit.
        if (std::abs(moveDir[axis]) > 1e-6f) length = std::min(length, std::max(0.0f, room) / std::abs(moveDir[axis]));
    }
    return length;
}

}  // namespace

float NuxHand::DragLengthWithin(glm::vec2 start, glm::vec2 moveDir, glm::vec2 canvasSize) {
    const glm::vec2 half = canvasSize * 0.5f - EdgeMargin;
    return RoomWithin(start, moveDir, -half, half, DragLength);
}

// Unturned at scale 1 the box runs from (-34, -190) to (136, 10), with the fingertip at the origin
// as the pivot.
NuxHand::Extent NuxHand::PictureAround(float turnDegrees, float scale) {
    const float left = -FingertipX * PictureWidth;
    const float bottom = -FingertipY * PictureHeight;
    const glm::vec2 corners[] = {{left, bottom}, {left + PictureWidth, bottom}, {left, bottom + PictureHeight},
                                 {left + PictureWidth, bottom + PictureHeight}};
    const float c = std::cos(glm::radians(turnDegrees));
    const float s = std::sin(glm::radians(turnDegrees));
    constexpr float kFar = std::numeric_limits<float>::infinity();
    Extent extent{glm::vec2(kFar), glm::vec2(-kFar)};
    for (const glm::vec2& p : corners) {
        const glm::vec2 turned = glm::vec2(c * p.x - s * p.y, s * p.x + c * p.y) * scale;
        extent.min = glm::min(extent.min, turned);
        extent.max = glm::max(extent.max, turned);
    }
    return extent;
}

float NuxHand::DragLengthKeepingHandWithin(glm::vec2 start, glm::vec2 moveDir, glm::vec2 canvasSize) {
    // Scale and drag ease alike, so the picture reaches farthest at one end of the drag: at
    // the grip, where it is pressed, or at the drag's end, where it is DraggedScale.
    const Extent picture = PictureAround(TurnDegrees(moveDir), DraggedScale);
    const glm::vec2 half = canvasSize * 0.5f - PictureMargin;
    // The limits for the fingertip are the canvas's, moved in by the picture's reach on each side.
    // Dragging right on a canvas 1080 wide, they end at 530 - 122.4 = 407.6, so a start at x = 300
    // gets 107.6. Passing DragLengthWithin's result as the cap keeps the fingertip's own margin
    // too.
    return RoomWithin(start, moveDir, -half - picture.min, half - picture.max, DragLengthWithin(start, moveDir, canvasSize));
}

void NuxHand::AnimateNuxHand(glm::vec2 moveDir) {
    if (!MoveContainerGo || !RotContainerGo) return;
    const float turn = TurnDegrees(moveDir);
    RotContainerGo->GetTransform().SetRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0.0f, 0.0f, 1.0f)));
    MoveContainerGo->anchoredPosition = glm::vec2(0.0f);
    // A pin near the screen's edge gets a shorter drag rather than a hand that leaves the screen.
    float length = DragLength;
    const auto* canvas = GetGameObject().GetComponentInParent<engine::Canvas>();
    const auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
    if (canvas && rect) length = DragLengthKeepingHandWithin(rect->anchoredPosition, moveDir, canvas->GetSize());
    FinalMovePos = glm::vec3(moveDir.x * length, moveDir.y * length, 0.0f);
    MoveContainerGo->GetTransform().SetLocalScale(glm::vec3(PressedScale));
    AnimateMove();
}

// One 0.8 s cycle: press 1.1 -> 1.02 -> 0.95, pause, drag while shrinking to 0.9, jump back.
void NuxHand::AnimateMove() {
    if (!MoveContainerGo) return;
    ScaleTween.Kill();
    MoveTween.Kill();
    ScaleTo(1.02f, TapStage1Duration);
    ScaleTween.OnComplete([self = engine::Ref<NuxHand>(this)] {
        if (self) self->PressDeeper();
    });
}

void NuxHand::PressDeeper() {
    if (!MoveContainerGo) return;
    engine::Tween press = engine::Tweens::Scale(MoveContainerGo->GetTransform(), glm::vec3(0.95f), TapStage2Duration);
    press.Ease(engine::Ease::InOutQuad).OnComplete([self = engine::Ref<NuxHand>(this)] {
        if (self) self->Drag();
    });
}

void NuxHand::Drag() {
    if (!MoveContainerGo) return;
    // Scale and move share delay, duration and ease, so DraggedScale is reached just as the drag
    // ends, as DragLengthKeepingHandWithin assumes.
    engine::Tweens::Scale(MoveContainerGo->GetTransform(), glm::vec3(DraggedScale), MoveDuration)
        .Ease(engine::Ease::InOutQuad)
        .Delay(MoveDelay);
    engine::RectTransform& rect = *MoveContainerGo;
    MoveTween = engine::Tweens::Vector2(
        rect, [&rect] { return rect.anchoredPosition; }, [&rect](glm::vec2 p) { rect.anchoredPosition = p; },
        glm::vec2(FinalMovePos), MoveDuration);
    MoveTween.Ease(engine::Ease::InOutQuad).Delay(MoveDelay).OnComplete([self = engine::Ref<NuxHand>(this)] {
        if (!self || !self->MoveContainerGo) return;
        // AnimateMove sets no starting scale or position, so both are restored before it runs
        // again.
        self->MoveContainerGo->GetTransform().SetLocalScale(glm::vec3(PressedScale));
        self->MoveContainerGo->anchoredPosition = glm::vec2(0.0f);
        self->AnimateMove();
    });
}

// Callers check MoveContainerGo first; AnimateMove then hangs the next step on the stored
// ScaleTween.
void NuxHand::ScaleTo(float scale, float duration) {
    ScaleTween = engine::Tweens::Scale(MoveContainerGo->GetTransform(), glm::vec3(scale), duration);
    ScaleTween.Ease(engine::Ease::InOutQuad);
}

}  // namespace tavimo
