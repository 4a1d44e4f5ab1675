/*
 * Folds bytes one at a time into a running state, so the order of Add calls changes the result.
 */
#include "Scripts/Game/LevelFiles/Fnv1a.h"

#include <cstdio>

#include "engine/platform/io/FloatText.h"

namespace tavimo {

void Fnv1a::Mix(unsigned char c) {
    // The xor must come before the multiplication; the other order is FNV-1, with different
    // hashes.
    hash_ ^= c;
    hash_ *= 0x100000001b3ull;
}

void Fnv1a::Add(const std::string& text) {
    for (unsigned char c : text) Mix(c);
    Mix(0x1fu);
}

void Fnv1a::Add(float v) { Add(engine::FloatText::Shortest(v)); }

void Fnv1a::Add(const glm::vec3& v) {
    Add(v.x);
    Add(v.y);
}

std::string Fnv1a::Hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
}

}  // namespace tavimo
