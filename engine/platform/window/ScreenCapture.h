#pragma once
#include <string>
#include <vector>

#include "engine/platform/window/CapturedImage.h"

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

    // A capture asked for during a frame, before the frame is drawn: whoever draws takes it
    // once the picture is complete (TakeRequested, after rendering and before presenting).
    static void Request(const std::string& path);
    static bool HasRequests();
    // Writes every requested capture of this frame; false, with each failure in `error`, when
    // one could not be written. The requests are cleared either way.
    static bool TakeRequested(std::string& error);
    // Forgets the captures asked for and not yet taken, and returns their files: for a run
    // that draws no picture to take them from.
    static std::vector<std::string> DropRequested();
};

}  // namespace engine
