#pragma once
#include <utility>

#include "app/run/RunOptions.h"

namespace tavimo {

// Plays the real game without a window: fixed frame step, game-time clock, seeded random,
// so that the same options give the same event log byte for byte.
class HeadlessRunner {
public:
    explicit HeadlessRunner(RunOptions options) : options_(std::move(options)) { options_.headless = true; }

    // Runs until --max-seconds of game time, or the script's end; returns the exit code.
    int Run();

private:
    RunOptions options_;
};

}  // namespace tavimo
