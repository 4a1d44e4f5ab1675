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
    // A headless run of the busy board over `frames` frames from the moment every dropped
    // ball has popped in (falling, landing, merging), against a copy of its Box2D world taken
    // there stepping as many times as the game stepped: the same game time, each stretch
    // timed whole and, under callgrind, counted whole (dumps "speed/game", "speed/raw").
    struct HeadlessRun {
        double gameSeconds = 0.0;
        Measurement::Sample game;
        Measurement::Sample raw;
    };
    static HeadlessRun HeadlessSpeed(int balls, int frames);
    // Heap allocations a ball costs when a dropper releases it, and in the frames that follow
    // until it has landed, on a board already holding `balls`: the game's own and Box2D's.
    struct SpawnAllocations {
        double game = 0.0;
        double box2d = 0.0;
    };
    static SpawnAllocations AllocationsPerSpawnedBall(int balls);
    // Wall times of a run of frames or steps, in milliseconds.
    struct Times {
        double median = 0.0;
        double worst = 0.0;
    };
    // Box2D alone, aged by its own steps: a copy taken at the busy moment steps `agingSteps`
    // times (the pile landing), then it and a fresh copy of it taken there step `steps` times
    // each from that same state, timed step by step (no game involved).
    struct Aging {
        Times aged;
        Times fresh;
        int agedContacts = 0;
        int freshContacts = 0;
    };
    static Aging AgedAgainstFresh(int balls, int agingSteps, int steps);
    // The landing as a whole: `frames` game frames from the busy moment, and a copy taken
    // there stepping as often, each frame and step timed.
    struct Landing {
        Times game;  // of the frames that stepped
        Times raw;
        // What Box2D would need: copies taken there too, one without bullets (no body swept
        // against moving ones), one with half the velocity iterations.
        Times noBullets;
        Times halfIterations;
        int steps = 0;
    };
    static Landing LandingTimes(int balls, int frames);
};

}  // namespace tavimo::bench
