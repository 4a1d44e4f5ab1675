/*
 * Plays the game to one chosen frame and holds the picture for tests to examine. The constructor
 * prepares the environment and options, opens and starts the app, steps it until it asks to stop,
 * then reads the written PNG back into memory. A reference check either overwrites the stored
 * picture with that image or loads it and measures the share of differing pixels.
 */
#include <gtest/gtest.h>

#include "tests/render/RenderRun.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <stb_image.h>

#include "engine/platform/window/ScreenCapture.h"

namespace tavimo::test {
namespace {

const std::string kReferences = TAVIMO_RENDER_REFERENCES;

}  // namespace

RenderRun::RenderRun(const Setup& setup) {
    // No display, no sound card: the pictures come from Mesa's software renderer.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Both variables must be set before SDL initialises, since it picks its drivers then; the
    // final 1 replaces a value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    RunOptions options;
    options.dataDir = dir_.Sub("data");
    std::filesystem::create_directories(options.dataDir);
    if (!setup.prefsJson.empty()) TempDir::WriteText(dir_.Path() / "data" / "prefs.json", setup.prefsJson);
    options.scriptPath = setup.script;
    options.levelFile = setup.levelFile;
    options.startLevel = setup.startLevel;
    options.windowWidth = setup.width;
    options.windowHeight = setup.height;
    const std::string shot = dir_.Sub("frame.png");
    options.screenshots.push_back({setup.captureAt, shot});
    app_ = std::make_unique<WindowApp>(options);
    std::string error;
    if (!app_->Open(error)) throw std::runtime_error("no offscreen window: " + error);
    app_->Start();
    // The picture must be on disk when Frame() first returns false, or LoadPng throws.
    while (app_->Frame()) {
    }
    image_ = LoadPng(shot);
}

RenderRun::~RenderRun() {
    if (app_) app_->Close();
}

engine::CapturedImage RenderRun::LoadPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) throw std::runtime_error(path + ": cannot read the picture");
    // The 4 passed to stbi_load forces RGBA whatever the file holds, hence w * h * 4 bytes; the
    // vector copies them, so the buffer can be freed.
    engine::CapturedImage image{w, h, std::vector<std::uint8_t>(pixels, pixels + static_cast<size_t>(w) * h * 4)};
    stbi_image_free(pixels);
    return image;
}

double RenderRun::DifferingShare(const engine::CapturedImage& a, const engine::CapturedImage& b, int tolerance) {
    if (a.width != b.width || a.height != b.height) return 1.0;
    size_t differing = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        // Alpha is ignored, and the break counts a pixel once however many channels differ. With
        // tolerance 24, a difference of 24 passes and 25 counts.
        for (size_t c = 0; c < 3; ++c) {
            if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) <= tolerance) continue;
            ++differing;
            break;
        }
    }
    return static_cast<double>(differing) / static_cast<double>(a.rgba.size() / 4);
}

::testing::AssertionResult RenderRun::MatchesReference(const std::string& name) const {
    const std::string path = kReferences + "/" + name + ".png";
    const char* update = std::getenv("TAVIMO_UPDATE_RENDER_REFERENCES");
    if (update && std::string(update) == "1") {
        std::string error;
        if (!engine::ScreenCapture::WritePng(image_, path, error)) return ::testing::AssertionFailure() << error;
        return ::testing::AssertionSuccess() << "updated " << path;
    }
    if (!std::filesystem::exists(path)) return ::testing::AssertionFailure() << path << " is missing; see the README to make it";
    // Small differences (another Mesa, rounding at edges) pass; a changed look does not.
    constexpr int kTolerance = 24;
    // At 540x960, 518400 pixels, up to 2592 may differ.
    constexpr double kMaxShare = 0.005;
    const double share = DifferingShare(image_, LoadPng(path), kTolerance);
    if (share <= kMaxShare) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << ": " << share * 100.0 << "% of the pixels differ from " << path;
}

}  // namespace tavimo::test
