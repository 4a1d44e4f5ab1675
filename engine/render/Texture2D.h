#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// An RGBA image made from data (rows top down, 4 bytes a pixel), to be shown by interface
// images. Each texture has its own serial number, so the GPU copy follows the texture and
// not an address that may be reused.
class Texture2D {
public:
    // Throws std::invalid_argument when the sizes are not positive or the pixels do not fill them.
    Texture2D(int width, int height, std::vector<std::uint8_t> rgba);

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    const std::vector<std::uint8_t>& GetPixels() const { return pixels_; }
    std::uint64_t GetSerial() const { return serial_; }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t serial_;
};

using TexturePtr = std::shared_ptr<const Texture2D>;

}  // namespace engine
