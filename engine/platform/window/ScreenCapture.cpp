#include "engine/platform/window/ScreenCapture.h"

#include <cstring>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "engine/platform/io/OutputFile.h"
#include "engine/platform/window/Screen.h"
#include "engine/render/gles3/Gl.h"

namespace engine {
namespace {

// PNG's filter type 4.
constexpr int kPaethFilter = 4;

std::vector<std::string>& Requests() {
    static std::vector<std::string> requests;
    return requests;
}

}  // namespace

CapturedImage ScreenCapture::Read() {
    CapturedImage image;
    image.width = Screen::GetWidth();
    image.height = Screen::GetHeight();
    const size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<size_t>(image.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL's rows come bottom up; a picture's go top down.
    image.rgba.resize(bottomUp.size());
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.rgba[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(image.height - 1 - y) * row], row);
    // The screen is opaque whatever blending left in the alpha channel.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool ScreenCapture::WritePng(const CapturedImage& image, const std::string& path, std::string& error) {
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        error = path + ": nothing to write, the picture is empty";
        return false;
    }
    // Encoded in memory and written through a checked file: stb's own file writer ignores
    // what fwrite and fclose say, so a full disk would pass for a saved picture.
    std::string png;
    // Paeth for every row: trying all five filters a row, as stb does by default, doubles the
    // encoding time of a frame for files within 1 % of the size.
    stbi_write_force_png_filter = kPaethFilter;
    const auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        error = path + ": cannot encode the screenshot";
        return false;
    }
    error = OutputFile::WriteWhole(path, png, "the screenshot");
    return error.empty();
}

bool ScreenCapture::CaptureScreenshot(const std::string& path, std::string& error) { return WritePng(Read(), path, error); }

void ScreenCapture::Request(const std::string& path) { Requests().push_back(path); }

bool ScreenCapture::HasRequests() { return !Requests().empty(); }

std::vector<std::string> ScreenCapture::DropRequested() {
    std::vector<std::string> dropped;
    dropped.swap(Requests());
    return dropped;
}

bool ScreenCapture::TakeRequested(std::string& error) {
    if (Requests().empty()) return true;
    const CapturedImage image = Read();
    bool ok = true;
    for (const std::string& path : Requests()) {
        std::string failure;
        if (WritePng(image, path, failure)) continue;
        error += (error.empty() ? "" : "; ") + failure;
        ok = false;
    }
    Requests().clear();
    return ok;
}

}  // namespace engine
