/*
 * Treats each pin as the segment from its position to its ring's centre and reports the pairs
 * whose segments lie nearer than twice the tap area's reach. Check measures through Apart,
 * compares with Spacing and prints both distances to two decimals.
 */
#include "tools/levels/generate/PinSpacingCheck.h"

#include <string>

#include "Scripts/Game/LevelFiles/LevelJsonReader.h"
#include "Scripts/Game/LevelFiles/PinTouchArea.h"
#include "Scripts/Game/LevelFiles/PlanarDistance.h"
#include "engine/platform/io/FloatText.h"

namespace tavimo {
namespace {

std::string Fixed(float value) { return engine::FloatText::WithDecimals(value, 2); }

}  // namespace

float PinSpacingCheck::Spacing() { return 2.0f * PinTouchArea::Reach(); }

float PinSpacingCheck::Apart(glm::vec2 tipA, glm::vec2 ringA, glm::vec2 tipB, glm::vec2 ringB) {
    return PlanarDistance::SegmentToSegment(tipA, ringA, tipB, ringB);
}

std::vector<LevelFileProblem> PinSpacingCheck::Check(const LevelData& level) {
    std::vector<LevelFileProblem> problems;
    // Keeping i below j visits each pair once and no pin against itself: three pins give 0-1, 0-2
    // and 1-2. Fewer than two pins give no problems.
    for (std::size_t j = 0; j < level.pins.size(); ++j)
        for (std::size_t i = 0; i < j; ++i) {
            const PinData& a = level.pins[i];
            const PinData& b = level.pins[j];
            const float apart = Apart(a.position, PinTouchArea::RingCentre(a), b.position, PinTouchArea::RingCentre(b));
            // Pins exactly the spacing apart pass.
            if (apart >= Spacing()) continue;
            problems.push_back(
                {LevelJsonReader::Child("/pins", j), "pin '" + b.name + "' lies " + Fixed(apart) + " from pin '" +
                                                         a.name + "', less than a fingertip's " + Fixed(Spacing())});
        }
    return problems;
}

}  // namespace tavimo
