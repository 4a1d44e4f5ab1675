#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "Scripts/Game/LevelFiles/LevelData.h"

namespace tavimo {

// The tap area of a pushed-in pin: a finger-sized band round its bar and grip, cut where it
// would meet a neighbour's. A ring drawn 19 CSS pixels across is too small a target for a
// fingertip, so the band reaches a fingertip's half-width round the bar and the ring, as a
// 390 × 844 portrait phone shows the board. Taps take the first shape the ray meets, so two
// areas must never overlap: each is cut at the midline between its ring and every other
// pin's, and a tap between two close pins goes to the nearer ring.
class PinTouchArea {
public:
    PinTouchArea() = delete;

    // The phone the reach is measured on, in CSS pixels.
    static constexpr float kPhoneWidthPx = 390.0f;
    static constexpr float kPhoneHeightPx = 844.0f;
    // Half of a 48-pixel target: phones ask for 44 to 48 CSS pixels.
    static constexpr float kReachPx = 24.0f;

    // World units a CSS pixel spans at the board on that phone, with the camera fitted to
    // its guaranteed view.
    static float WorldUnitsPerPhonePixel();
    // How far the area reaches round the bar and the ring's centre, in world units.
    static float Reach();
    // Where the pin's ring sits in the level's frame.
    static glm::vec2 RingCentre(const PinData& pin);
    // The area's corners, counter-clockwise in the pin's own frame (tip at the origin, the
    // grip along +x); `pins` are all the level's pins, `pin` among them.
    static std::vector<glm::vec2> Outline(const PinData& pin, const std::vector<PinData>& pins);
};

}  // namespace tavimo
