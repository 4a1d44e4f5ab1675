#pragma once
#include <span>

#include "app/look/ColourVision.h"
#include "engine/render/Color.h"

namespace tavimo {

// The looks of the ball types, in type order: a colour and a symbol each. The colours stay
// apart for players with any of the common colour-vision deficiencies (the palette test
// checks every pair under simulated protanopia, deuteranopia and tritanopia), stand at 3:1
// or more against every backdrop, and the symbols, when switched on, tell the types apart
// without colour at all. content/README.md gives the figures.
struct BallLook {
    const char* name;
    engine::Color color;
    const char* symbol;       // sprite drawn on the ball and in the tray
    float symbolScale = 1.0f;  // of the symbol's square: shapes that fill it are drawn smaller
};

class BallPalette {
public:
    BallPalette() = delete;
    static std::span<const BallLook> Looks();

    // Two types that, though apart, stay hard to tell apart for one colour vision: closer
    // than kHardBelow. Symbols are worth offering to a player of a level holding both.
    struct HardPair {
        int first;
        int second;  // type indices into Looks(), first < second
        ColourVision::Kind vision;
        double difference;
    };
    static constexpr double kHardBelow = 20.0;
    static std::span<const HardPair> HardPairs();
    // Whether types `a` and `b` (taken modulo the palette, as the balls' colours are) are a
    // hard pair for any colour vision.
    static bool IsHardPair(int a, int b);
};

}  // namespace tavimo
