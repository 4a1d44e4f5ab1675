#pragma once
#include <array>

#include "engine/render/Color.h"

namespace tavimo {

// A colour written as the usual six hex digits, 0xRRGGBB.
constexpr engine::Color Hex(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f, static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
            static_cast<float>(rgb & 0xFFu) / 255.0f, alpha};
}

// The game's one look in one place: every colour the board, the tray and the interface are
// drawn in (content/README.md describes the style and why). Values as the screen shows them.
class GameStyle {
public:
    GameStyle() = delete;

    // A backdrop fades from its bottom colour to its top one; tutorials use the first, the
    // regular levels take them in turn. Their tops are kept dark enough (relative luminance
    // 0.036 or less) for every ball colour to stand at 3:1 on them.
    struct Backdrop {
        const char* name;
        engine::Color bottom;
        engine::Color top;
    };
    static constexpr std::array<Backdrop, 4> kBackdrops{{
        {"Twilight", Hex(0x182038), Hex(0x283457)},
        {"Lagoon", Hex(0x102A30), Hex(0x193A3F)},
        {"Plum", Hex(0x22182F), Hex(0x3D2D57)},
        {"Forest", Hex(0x122420), Hex(0x1F3A31)},
    }};

    // Tracks: a lit driftwood face with darker walls on a wider brown rim, so they read as solid
    // bars on any backdrop, and stay darker than the pins: what is light moves.
    static constexpr engine::Color kTrackFace = Hex(0xC9B48F);
    static constexpr engine::Color kTrackUnderside = Hex(0x8E7A5A);
    static constexpr engine::Color kTrackRim = Hex(0x6B4E2E);
    static constexpr engine::Color kMatteSpecular = Hex(0x141414);

    // Every ball wears a thin dark rim: no colour clears 3:1 against both the light track
    // faces and the dark wells, so the ball's own colour stands out on the dark and the rim
    // on the light.
    static constexpr engine::Color kBallRim = Hex(0x141828);

    // Pins: a steel bar ending in a pull ring in the orange of everything the player taps
    // (buttons too).
    static constexpr engine::Color kPinBar = Hex(0xDCE3EE);
    static constexpr engine::Color kAccent = Hex(0xFFA62B);
    static constexpr engine::Color kAccentDark = Hex(0xC46F00);

    // The tray and the droppers' holders: a light bezel round a dark body with darker wells.
    static constexpr engine::Color kTrayBezel = Hex(0x6C79A8);
    static constexpr engine::Color kTrayBody = Hex(0x262D48);
    static constexpr engine::Color kTrayWell = Hex(0x11152A);

    // Switches: on is filled green, off is an empty grey outline.
    static constexpr engine::Color kSwitchOn = Hex(0x3DBE7A);
    static constexpr engine::Color kSwitchOff = Hex(0x8A91A8);
};

}  // namespace tavimo
