#pragma once
#include <string>

#include "engine/platform/CapturedImage.h"

namespace engine {

// Screenshots of the rendered frame, at the screen's own resolution.
class ScreenCapture {
public:
    // The framebuffer of the current GL context, Screen-sized, read after the frame is drawn.
    static CapturedImage Read();
    // Writes a PNG; false with the file and the reason in `error`.
    static bool WritePng(const CapturedImage& image, const std::string& path, std::string& error);
    // Read and WritePng in one.
    static bool CaptureScreenshot(const std::string& path, std::string& error);
};

}  // namespace engine
