/*
 * Keeps the generator's four words in one file-level state, which InitState or SetState replaces
 * and NextWord advances; all draws end in NextWord. Nothing locks that state, and a sequence
 * repeats only when the same calls come in the same order.
 */
#include "engine/platform/Random.h"

namespace engine {
namespace {

Random::State MakeState(std::uint32_t seed) {
    Random::State s{};
    std::uint32_t x = seed;
    for (auto& word : s) {
        // Unsigned arithmetic wraps at 2^32. Seed 0 gives 1, then 1812433254, so even that seed
        // leaves a non-zero state.
        x = 1812433253u * x + 1u;
        word = x;
    }
    return s;
}

Random::State g_state = MakeState(0);

}  // namespace

void Random::InitState(std::int32_t seed) { g_state = MakeState(static_cast<std::uint32_t>(seed)); }

std::uint32_t Random::NextWord() {
    std::uint32_t t = g_state[0] ^ (g_state[0] << 11);
    g_state[0] = g_state[1];
    g_state[1] = g_state[2];
    g_state[2] = g_state[3];
    g_state[3] = g_state[3] ^ (g_state[3] >> 19) ^ t ^ (t >> 8);
    return g_state[3];
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    // Range(5, 2) becomes 2 + 1 + Range(0, 3), which is 3, 4 or 5.
    if (max < min) return max + 1 + static_cast<int>(static_cast<std::int64_t>(Range(0, min - max)));
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // The 64-bit product keeps the high half: span 10 and word 0x80000000 give offset 5.
    const auto offset = (static_cast<std::uint64_t>(NextWord()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

float Random::Range(float min, float max) {
    const float unit = static_cast<float>(NextWord() >> 8) / 16777215.0f;
    return min + (max - min) * unit;
}

float Random::Value() { return Range(0.0f, 1.0f); }

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

Random::State Random::GetState() { return g_state; }
void Random::SetState(const State& state) { g_state = state; }

}  // namespace engine
