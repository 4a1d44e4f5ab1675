#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

// A picture of the screen: RGBA bytes, the top row first, as image files store them.
struct CapturedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The pixel at screen point (x, y), origin at the bottom left like the game's input;
    // transparent black outside the picture.
    glm::u8vec4 AtScreenPoint(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
        const size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

}  // namespace engine
