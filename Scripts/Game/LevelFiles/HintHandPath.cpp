/*
 * Works out the hand's two boxes by going from world to canvas units, where NuxHand gives the drag
 * length and picture extents, and dividing the results back into world units.
 */
#include "Scripts/Game/LevelFiles/HintHandPath.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/Nux/NuxHand.h"
#include "engine/ui/Canvas.h"

namespace tavimo {
namespace {

// The game's canvas keeps the engine's reference layout.
float CanvasScale(const HintHandPath::Screen& screen) {
    static const engine::Canvas canvas;
    return canvas.ScaleFactorFor(screen.pixels);
}

HintHandPath::Box Around(glm::vec2 fingertipWorld, const NuxHand::Extent& picture, float unitsPerWorld) {
    return {fingertipWorld + picture.min / unitsPerWorld, fingertipWorld + picture.max / unitsPerWorld};
}

}  // namespace

// A narrow screen gets a taller view, so that the minimum width still fits: the second value wins
// once width / aspect exceeds the minimum height.
float HintHandPath::ViewHeight(const Screen& screen) {
    const float aspect = screen.pixels.x / screen.pixels.y;
    return std::max(Constants::CameraMinFrustumHeight, Constants::CameraMinFrustumWidth / aspect);
}

float HintHandPath::ViewHalfWidth(const Screen& screen) {
    return ViewHeight(screen) * screen.pixels.x / screen.pixels.y * 0.5f;
}

// Pixels per world unit divided by pixels per canvas unit.
float HintHandPath::CanvasUnitsPerWorldUnit(const Screen& screen) {
    return screen.pixels.y / ViewHeight(screen) / CanvasScale(screen);
}

std::array<HintHandPath::Box, 2> HintHandPath::Of(const PinData& pin, const Screen& screen) {
    const float radians = glm::radians(pin.angle);
    const glm::vec2 pull{std::cos(radians), std::sin(radians)};
    // The hand's fingertip is placed at the pin's end, the bar's grip end as it stands.
    const glm::vec2 end = pin.position + pull * pin.length;
    const glm::vec2 middle{0.0f, kViewLift * ViewHeight(screen) / Constants::CameraMinFrustumHeight};
    const float units = CanvasUnitsPerWorldUnit(screen);
    // Measured from the middle of the view, not the world origin, because the room left for the
    // drag depends on where the hand stands on the screen.
    const glm::vec2 start = (end - middle) * units;
    const float drag = NuxHand::DragLengthKeepingHandWithin(start, pull, screen.pixels / CanvasScale(screen));
    const float turn = NuxHand::TurnDegrees(pull);
    return {Around(end, NuxHand::PictureAround(turn, NuxHand::PressedScale), units),
            Around(end + pull * (drag / units), NuxHand::PictureAround(turn, NuxHand::DraggedScale), units)};
}

}  // namespace tavimo
