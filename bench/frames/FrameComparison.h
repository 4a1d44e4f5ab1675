#pragma once
#include <string>

#include "bench/frames/Measurement.h"

namespace tavimo::bench {

// Plays the real game on a bowl to a chosen moment, copies its Box2D world there into a
// world of Box2D's own (RawWorld), lets both take one step unmeasured (the copy builds its
// contacts), then measures game frames one by one and the same number of raw steps one by
// one: wall time and allocations always, and instructions when run under callgrind (each
// frame and step is a callgrind dump of its own, named after it).
class FrameComparison {
public:
    enum class Moment { Busy, Resting };
    struct Scenario {
        Moment moment = Moment::Busy;
        int balls = 50;
    };

    static constexpr int kMeasuredFrames = 12;

    static Measurement Run(const Scenario& scenario);
    static std::string NameOf(const Scenario& scenario);
    // Game seconds per wall second of a headless run of the busy board, over its first
    // `frames` frames after the drop.
    static double HeadlessSpeed(int balls, int frames);
    // Heap allocations a ball costs when a dropper releases it, and in the frames that follow
    // until it has landed, on a board already holding `balls`: the game's own and Box2D's.
    struct SpawnAllocations {
        double game = 0.0;
        double box2d = 0.0;
    };
    static SpawnAllocations AllocationsPerSpawnedBall(int balls);
};

}  // namespace tavimo::bench
