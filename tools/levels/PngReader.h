#pragma once
#include <optional>
#include <string>

#include "engine/platform/window/CapturedImage.h"

namespace tavimo {

// Reads a PNG the game captured back into an image (RGBA, top row first).
class PngReader {
public:
    // Empty, with the file and the reason in `error`, when the file is no readable PNG.
    static std::optional<engine::CapturedImage> Read(const std::string& path, std::string& error);
};

}  // namespace tavimo
