#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/run/RunOptions.h"
#include "app/run/WindowApp.h"
#include "engine/platform/window/CapturedImage.h"
#include "tests/support/TempDir.h"

namespace tavimo::test {

// The game run in an offscreen window (SDL's offscreen driver on Mesa's software renderer)
// up to one captured frame, through the same --screenshot path a player uses. The app stays
// open after the capture so that a test can compare the picture with the scene it shows.
class RenderRun {
public:
    struct Setup {
        std::string script;      // a script file; empty for none
        std::string prefsJson;   // the preference file a run starts from; empty: a fresh install
        std::string levelFile;   // the only level; empty: the shipped ones
        std::optional<int> startLevel;
        double captureAt = 1.0;  // game seconds
        int width = 540;
        int height = 960;
    };

    explicit RenderRun(const Setup& setup);
    ~RenderRun();

    const engine::CapturedImage& Image() const { return image_; }
    WindowApp& App() { return *app_; }

    // The reference picture in tests/render/references/NAME.png, compared with a tolerance.
    // With TAVIMO_UPDATE_RENDER_REFERENCES=1 it is written instead (see the README).
    ::testing::AssertionResult MatchesReference(const std::string& name) const;

    static engine::CapturedImage LoadPng(const std::string& path);
    // The share of pixels that differ by more than `tolerance` in some channel.
    static double DifferingShare(const engine::CapturedImage& a, const engine::CapturedImage& b, int tolerance);

private:
    TempDir dir_;
    std::unique_ptr<WindowApp> app_;
    engine::CapturedImage image_;
};

}  // namespace tavimo::test
