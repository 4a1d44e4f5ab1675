/*
 * Checks a texture's pixel data as it is built and gives the texture a process-wide serial number.
 */
#include "engine/render/Texture2D.h"

#include <atomic>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Atomic, so textures made on different threads still get different numbers; 0 is never handed out
// first.
std::atomic<std::uint64_t> nextSerial{1};

}  // namespace

Texture2D::Texture2D(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)), serial_(nextSerial++) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("texture: size " + std::to_string(width) + " x " + std::to_string(height) + " is not positive");
    // Widened before multiplying, so large sizes do not overflow int; 2 x 3 pixels need 24 bytes.
    // The sizes must be known positive by now, as a negative one would turn into a huge number.
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (pixels_.size() != expected)
        throw std::invalid_argument("texture: " + std::to_string(pixels_.size()) + " bytes of pixels, a " + std::to_string(width) +
                                    " x " + std::to_string(height) + " RGBA image needs " + std::to_string(expected));
}

}  // namespace engine
