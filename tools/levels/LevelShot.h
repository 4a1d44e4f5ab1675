#pragma once
#include <optional>
#include <string>

#include "engine/platform/window/CapturedImage.h"

namespace tavimo {

// A picture of a level as the player sees it: the game is run in its window, drawn
// offscreen (SDL's offscreen video driver), and captures the frame at one game time.
class LevelShot {
public:
    // The window the picture is taken in, in pixels: portrait 9:16.
    static constexpr int kWidth = 288;
    static constexpr int kHeight = 512;

    // The frame at game time `time`, with `scriptText` played up to then when it is not
    // empty; empty, with the reason in `error`, when the game could not draw it.
    static std::optional<engine::CapturedImage> Take(const std::string& levelFile, double time,
                                                     const std::string& scriptText, std::string& error);
};

}  // namespace tavimo
