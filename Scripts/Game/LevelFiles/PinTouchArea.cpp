/*
 * Works out a pin's tap outline by clipping. A rectangle is laid out in the pin's own frame,
 * turned into the level's frame, where ring centres can be compared, cut once per neighbour and
 * turned back. The cuts and the rectangle's front end both build on kGripReach, so they agree on
 * where the ring sits.
 */
#include "Scripts/Game/LevelFiles/PinTouchArea.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/LevelFiles/LevelTemplateBuilder.h"

namespace tavimo {
namespace {

constexpr float kDegrees = 0.017453292f;

glm::vec2 Rotated(const glm::vec2& v, float degrees) {
    const float c = std::cos(degrees * kDegrees);
    const float s = std::sin(degrees * kDegrees);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Keeps the part of a convex outline on the near side of the midline from `own` to `other`.
std::vector<glm::vec2> KeepNearSide(const std::vector<glm::vec2>& outline, const glm::vec2& own, const glm::vec2& other) {
    const glm::vec2 middle = (own + other) * 0.5f;
    const glm::vec2 away = other - own;
    const auto side = [&](const glm::vec2& p) { return glm::dot(p - middle, away); };
    std::vector<glm::vec2> kept;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2& a = outline[i];
        const glm::vec2& b = outline[(i + 1) % outline.size()];
        const float sa = side(a);
        const float sb = side(b);
        if (sa <= 0.0f) kept.push_back(a);
        // Adds the point where the edge crosses the midline. With own at (0, 0) and other at (2,
        // 0), an edge from (0, 0) to (3, 0) has sides -2 and 4, so it is cut a third of the way
        // along, at x = 1. A corner exactly on the midline is added once, by the line above.
        if ((sa < 0.0f && sb > 0.0f) || (sa > 0.0f && sb < 0.0f)) kept.push_back(a + (b - a) * (sa / (sa - sb)));
    }
    return kept;
}

}  // namespace

float PinTouchArea::WorldUnitsPerPhonePixel() {
    const float aspect = kPhoneWidthPx / kPhoneHeightPx;
    // The phone's aspect is about 0.46, so the guaranteed width decides the view height once it
    // exceeds about 0.46 of the guaranteed height.
    const float viewHeight = std::max(Constants::CameraMinFrustumHeight, Constants::CameraMinFrustumWidth / aspect);
    return viewHeight / kPhoneHeightPx;
}

float PinTouchArea::Reach() { return kReachPx * WorldUnitsPerPhonePixel(); }

glm::vec2 PinTouchArea::RingCentre(const PinData& pin) {
    return pin.position + Rotated({pin.length + LevelTemplateBuilder::kGripReach, 0.0f}, pin.angle);
}

std::vector<glm::vec2> PinTouchArea::Outline(const PinData& pin, const std::vector<PinData>& pins) {
    const float r = Reach();
    const float front = pin.length + LevelTemplateBuilder::kGripReach + r;
    std::vector<glm::vec2> outline{{-r, -r}, {front, -r}, {front, r}, {-r, r}};
    for (glm::vec2& corner : outline) corner = pin.position + Rotated(corner, pin.angle);
    const glm::vec2 own = RingCentre(pin);
    for (const PinData& other : pins) {
        const glm::vec2 theirs = RingCentre(other);
        // Itself, or a pin whose ring lies on this one's: no midline to cut at.
        if (&other == &pin || glm::distance(own, theirs) < 1e-4f) continue;
        // The pin's own ring centre always lies on the near side, so repeated cuts leave an area
        // round it.
        outline = KeepNearSide(outline, own, theirs);
    }
    for (glm::vec2& corner : outline) corner = Rotated(corner - pin.position, -pin.angle);
    return outline;
}

}  // namespace tavimo
