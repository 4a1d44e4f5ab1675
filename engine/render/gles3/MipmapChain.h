#pragma once
#include <cstdint>
#include <vector>

namespace engine::gles3 {

// The mipmap levels of a one-channel texture, made on the CPU. glGenerateMipmap on Mesa's
// software renderer builds a blit shader with LLVM in every process (the shader cache does not
// keep it), which cost the font atlas 40-80 ms of every launch before its first frame. Each
// texel here is the rounded average of its row pair, then of those two ((a + b + 1) / 2 twice),
// which is exactly what that blit gives, so the glyphs look as they did.
class MipmapChain {
public:
    struct Level {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> pixels;  // rows of `width` bytes, first row first
    };

    // Levels 1, 2, … down to 1 × 1, each half the one before (rounded down, at least 1), as
    // GL sizes them. Level 0 is the texture itself and is not repeated.
    static std::vector<Level> Below(const std::uint8_t* pixels, int width, int height);

    // The next smaller level. A side one texel long stays one texel long, that texel read twice;
    // an odd last row or column of a longer side is left out, as GL's halving rounds down.
    static Level Halve(const std::uint8_t* pixels, int width, int height);
};

}  // namespace engine::gles3
