#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "Scripts/Game/LevelFiles/LevelData.h"
#include "Scripts/Game/LevelFiles/LevelFileProblem.h"

namespace tavimo {

// Pins a whole fingertip apart: each pin's bar and ring (from its tip to its ring's centre)
// keeps twice the tap area's reach (PinTouchArea::Reach, a 48-pixel target on a 390-pixel
// phone) from every other pin's, so no pin's tap area is cut short by a neighbour's. The game
// plays closer pins too, each with less than a fingertip; a generated level never asks that.
class PinSpacingCheck {
public:
    PinSpacingCheck() = delete;

    static float Spacing();
    // How far apart two pins' bars with their rings lie (0 when they cross).
    static float Apart(glm::vec2 tipA, glm::vec2 ringA, glm::vec2 tipB, glm::vec2 ringB);
    // One problem for each pair of pins closer than Spacing(), at the later pin's path.
    static std::vector<LevelFileProblem> Check(const LevelData& level);
};

}  // namespace tavimo
