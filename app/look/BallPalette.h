#pragma once
#include <span>

#include "engine/render/Color.h"

namespace tavimo {

// The looks of the ball types, in type order: a colour and a symbol each. The colours stay
// apart for players with any of the common colour-vision deficiencies (the palette test
// checks every pair under simulated protanopia, deuteranopia and tritanopia), and the
// symbols, when switched on, tell the types apart without colour at all.
struct BallLook {
    const char* name;
    engine::Color color;
    const char* symbol;  // sprite drawn on the ball and in the tray
};

class BallPalette {
public:
    BallPalette() = delete;
    static std::span<const BallLook> Looks();
};

}  // namespace tavimo
