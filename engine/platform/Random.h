#pragma once
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>

namespace engine {

// The one global seeded generator of the game.
//
// Algorithm: xorshift128 (Marsaglia, 2003) over four 32-bit words. InitState(seed) fills
// the words from the seed with the 32-bit linear congruential step x = 1812433253 * x + 1
// (the Mersenne-Twister initialiser), so every seed gives a well-mixed, non-zero state.
//
// Draws, each consuming exactly one 32-bit word unless said otherwise:
// - Range(int min, int max): uniform in [min, max); returns min without drawing when the
//   two are equal; with max < min the range is (max, min]. The word is mapped by
//   multiply-and-shift ((word * span) >> 32), which is deterministic and within 1 / 2^32 of
//   uniform for the small spans the game uses.
// - Range(float min, float max): uniform in [min, max], both ends reachable: the top 24 bits
//   of the word divided by 2^24 - 1.
// - Value(): Range(0, 1).
// - InsideUnitCircle(): rejection sampling in the square [-1, 1]^2 (two float draws a try)
//   until the point lies inside the unit circle.
class Random {
public:
    using State = std::array<std::uint32_t, 4>;

    static void InitState(std::int32_t seed);
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float Value();
    static glm::vec2 InsideUnitCircle();

    // Saving and restoring the state lets a caller draw without disturbing the game's sequence.
    static State GetState();
    static void SetState(const State& state);

    // The raw 32-bit draw that all others are built on.
    static std::uint32_t NextWord();
};

}  // namespace engine
