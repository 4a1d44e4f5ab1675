#pragma once
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

namespace tavimo {

// FNV-1a over 64 bits: a short, stable fingerprint of level data for freshness checks (not
// for security). Each added value is followed by a separator, so "ab" + "c" and "a" + "bc"
// hash apart.
class Fnv1a {
public:
    void Add(const std::string& text);
    // Shortest round-trip decimal, so a value hashes the same however it was written.
    void Add(float v);
    // x and y only: the level's elements lie in the drawing plane.
    void Add(const glm::vec3& v);
    // 16 lower-case hex digits.
    std::string Hex() const;

private:
    void Mix(unsigned char c);
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace tavimo
