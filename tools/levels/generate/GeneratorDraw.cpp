/*
 * Turns the engine's 32-bit words into fractions, whole numbers, chances and seeds; a draw that
 * needs a word takes exactly one, so the order of calls decides what each one gets.
 */
#include "tools/levels/generate/GeneratorDraw.h"

#include <cmath>

namespace tavimo {

double GeneratorDraw::Unit() { return static_cast<double>(words_()) / 4294967296.0; }

double GeneratorDraw::Between(double low, double high) {
    const double value = low + (high - low) * Unit();
    return std::floor(value * 1000.0) / 1000.0;
}

int GeneratorDraw::Whole(int low, int high) {
    // Returns before taking a word, so a range of one value leaves the sequence where it was.
    if (high <= low) return low;
    const auto span = static_cast<std::uint64_t>(high - low) + 1;
    return low + static_cast<int>(static_cast<std::uint64_t>(words_()) % span);
}

bool GeneratorDraw::Chance(double probability) { return Unit() < probability; }

std::int32_t GeneratorDraw::Seed() { return static_cast<std::int32_t>(words_() % 100000u) + 1; }

}  // namespace tavimo
