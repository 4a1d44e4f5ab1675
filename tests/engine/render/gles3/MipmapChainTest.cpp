#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/gles3/MipmapChain.h"

namespace {

using engine::gles3::MipmapChain;

struct Block {
    const char* name;
    std::uint8_t topLeft, topRight, bottomLeft, bottomRight;
    std::uint8_t expected;
};

// Each texel rounds its two row averages and then their average, half up each time: the
// software renderer's own mipmaps, whose glyph edges the reference pictures show. A plain
// rounded mean of four would differ in the first and last cases.
TEST(MipmapChainTest, AveragesEachBlockRowByRowRoundingHalfUp) {
    const Block cases[] = {
        {"one bright texel of four", 0, 1, 0, 0, 1},
        {"flat", 200, 200, 200, 200, 200},
        {"halves", 0, 0, 255, 255, 128},
        {"one dark texel of four", 255, 255, 255, 254, 255},
        {"columns", 10, 20, 10, 20, 15},
        {"a faint corner", 0, 0, 0, 1, 1},
    };
    for (const Block& c : cases) {
        const std::uint8_t pixels[] = {c.topLeft, c.topRight, c.bottomLeft, c.bottomRight};
        const MipmapChain::Level level = MipmapChain::Halve(pixels, 2, 2);
        ASSERT_EQ(level.pixels.size(), 1u) << c.name;
        EXPECT_EQ(level.pixels[0], c.expected) << c.name;
    }
}

// Levels halve each side, rounding down and never below one texel, down to 1 × 1, as GL
// sizes a full chain; a square atlas of 1024 has ten more.
TEST(MipmapChainTest, SizesEveryLevelAsGlDoes) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> sizes;
    };
    const Case cases[] = {
        {1024, 1024, {{512, 512}, {256, 256}, {128, 128}, {64, 64}, {32, 32}, {16, 16}, {8, 8}, {4, 4}, {2, 2}, {1, 1}}},
        {5, 3, {{2, 1}, {1, 1}}},
        {1, 4, {{1, 2}, {1, 1}}},
        {1, 1, {}},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.width * c.height), 7);
        const std::vector<MipmapChain::Level> levels = MipmapChain::Below(pixels.data(), c.width, c.height);
        ASSERT_EQ(levels.size(), c.sizes.size()) << c.width << "x" << c.height;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, c.sizes[i].first) << c.width << "x" << c.height << " level " << i + 1;
            EXPECT_EQ(levels[i].height, c.sizes[i].second) << c.width << "x" << c.height << " level " << i + 1;
            EXPECT_EQ(levels[i].pixels, std::vector<std::uint8_t>(levels[i].pixels.size(), 7));
        }
    }
}

// Each level is made from the one above it, not from the texture: a 4 × 4 whose quarters
// average to 1, 0, 0, 0 gives 1 then (1 + 0 + 1) / 2 = 1, where the texture's own mean rounds to 0.
TEST(MipmapChainTest, EachLevelComesFromTheLevelAbove) {
    const std::vector<std::uint8_t> pixels = {0, 1, 0, 0,  //
                                              0, 0, 0, 0,  //
                                              0, 0, 0, 0,  //
                                              0, 0, 0, 0};
    const std::vector<MipmapChain::Level> levels = MipmapChain::Below(pixels.data(), 4, 4);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].pixels, (std::vector<std::uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(levels[1].pixels, (std::vector<std::uint8_t>{1}));
}

// A row of three: the last column is left out of the 1 × 1 below it.
TEST(MipmapChainTest, AnOddLastColumnIsLeftOut) {
    const std::uint8_t pixels[] = {10, 20, 255};
    const MipmapChain::Level level = MipmapChain::Halve(pixels, 3, 1);
    ASSERT_EQ(level.width, 1);
    EXPECT_EQ(level.pixels, (std::vector<std::uint8_t>{15}));
}

}  // namespace
