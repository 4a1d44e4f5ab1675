#pragma once
#include <string>

namespace tavimo {

// How the frames of a tool's game run come: a headless run at a fixed `fps` (a plain number
// is one, 60 by default, the rate the proofs are made at), or the window's frame function on
// a simulated display of `displayHz` with its jitter, which is how a player's screen plays.
struct FrameRate {
    static constexpr int kDefaultFps = 60;

    FrameRate(int framesPerSecond = kDefaultFps) : fps(framesPerSecond) {}  // NOLINT: a number is a headless rate
    static FrameRate OnDisplay(int hz);

    // The game's options for it: "--fps N" or "--headless --display-hz N" aside.
    std::string Option() const;
    // For messages: "" at the default headless rate, " at 30 fps", " on a 120 Hz display".
    std::string Describe() const;

    int fps;
    int displayHz = 0;
};

}  // namespace tavimo
