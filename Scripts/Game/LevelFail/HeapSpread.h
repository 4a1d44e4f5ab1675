#pragma once
#include <vector>

#include <glm/vec2.hpp>

namespace tavimo {

// Where the balls of a lost level's frozen heap are shown, so that each of them and its
// symbol can be read: side by side in rows `spacing` apart, left to right in the order they
// stood, the lowest row where the heap's lowest ball stood (no lower than `floorY`), the rows
// centred under the heap and kept within `halfWidth` of the board's middle.
class HeapSpread {
public:
    static std::vector<glm::vec2> Spots(const std::vector<glm::vec2>& places, float spacing, float halfWidth, float floorY);
};

}  // namespace tavimo
