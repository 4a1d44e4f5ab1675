/*
 * Shrinks a one-byte-per-texel image step by step, each level averaged from the one just made,
 * until both sides are 1.
 */
#include "engine/render/gles3/MipmapChain.h"

#include <algorithm>
#include <cstddef>

namespace engine::gles3 {
namespace {

int RoundedAverage(int a, int b) { return (a + b + 1) >> 1; }

}  // namespace

std::vector<MipmapChain::Level> MipmapChain::Below(const std::uint8_t* pixels, int width, int height) {
    std::vector<Level> levels;
    while (width > 1 || height > 1) {
        levels.push_back(Halve(pixels, width, height));
        // Halve has finished with the old pointer before push_back runs, and the pointer is taken
        // afresh once the vector may have grown. A 5 × 2 image gives 2 × 1, then 1 × 1.
        pixels = levels.back().pixels.data();
        width = levels.back().width;
        height = levels.back().height;
    }
    return levels;
}

MipmapChain::Level MipmapChain::Halve(const std::uint8_t* pixels, int width, int height) {
    Level level;
    level.width = std::max(1, width / 2);
    level.height = std::max(1, height / 2);
    level.pixels.resize(static_cast<std::size_t>(level.width) * static_cast<std::size_t>(level.height));
    // The clamp acts when a side is 1: x = 0 then asks for column 1 and gets column 0.
    const auto at = [&](int x, int y) {
        return static_cast<int>(pixels[static_cast<std::size_t>(std::min(y, height - 1)) * static_cast<std::size_t>(width) +
                                       static_cast<std::size_t>(std::min(x, width - 1))]);
    };
    std::uint8_t* out = level.pixels.data();
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            // The order of rounding shows in the result: 1, 0 above 0, 0 gives 1 and 0, then 1,
            // though their mean of 0.25 would round to 0.
            const int top = RoundedAverage(at(2 * x, 2 * y), at(2 * x + 1, 2 * y));
            const int bottom = RoundedAverage(at(2 * x, 2 * y + 1), at(2 * x + 1, 2 * y + 1));
            *out++ = static_cast<std::uint8_t>(RoundedAverage(top, bottom));
        }
    }
    return level;
}

}  // namespace engine::gles3
