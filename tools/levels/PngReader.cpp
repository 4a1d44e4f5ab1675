/*
 * Loads a picture file into a CapturedImage through stb_image, with its failure reason passed on
 * in `error`.
 */
#include "tools/levels/PngReader.h"

#include <stb_image.h>

namespace tavimo {

std::optional<engine::CapturedImage> PngReader::Read(const std::string& path, std::string& error) {
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        error = path + ": cannot read the picture (" + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    engine::CapturedImage image;
    image.width = width;
    image.height = height;
    // The 4 asked of stbi_load fixes four bytes per pixel whatever the file holds: 288 x 512 gives
    // 589824 bytes.
    image.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace tavimo
