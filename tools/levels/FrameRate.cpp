/*
 * Turns a frame rate into the game's command-line option and into a phrase for messages; a
 * positive displayHz takes precedence over fps in both.
 */
#include "tools/levels/FrameRate.h"

namespace tavimo {

FrameRate FrameRate::OnDisplay(int hz) {
    FrameRate rate;
    rate.displayHz = hz;
    return rate;
}

std::string FrameRate::Option() const {
    return displayHz > 0 ? "--display-hz " + std::to_string(displayHz) : "--fps " + std::to_string(fps);
}

std::string FrameRate::Describe() const {
    if (displayHz > 0) return " on a " + std::to_string(displayHz) + " Hz display";
    return fps == kDefaultFps ? "" : " at " + std::to_string(fps) + " fps";
}

}  // namespace tavimo
