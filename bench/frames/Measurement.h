#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tavimo::bench {

// What one stretch of play measured: each game frame (with or without a physics step), and
// each step of the raw Box2D world that went through the same history beside it.
struct Measurement {
    struct Sample {
        double micros = 0.0;
        std::uint64_t instructions = 0;      // filled from callgrind, when it ran
        std::uint64_t stepInstructions = 0;  // of them, inside Box2D's b2World::Step
        std::uint64_t allocations = 0;       // the game's own (or, for a raw step, all)
        std::uint64_t box2d = 0;             // inside Box2D: its pools growing, its stack overflowing
        int steps = 0;                       // physics steps in a game frame
        std::uint64_t Own() const { return instructions - stepInstructions; }
    };

    std::string name;  // "bowl 200, end of pop-in", …
    int framesToMoment = 0;  // after the drop, or the level's start
    int awakeBodies = 0;     // in the game's world at the moment
    // Bodies taken in by the raw world that stand elsewhere than the game's (not the same
    // bits), at the moment and after the measured frames: the worlds part once the game acts
    // on balls in play (merges, pushes) or once contacts are made in another order.
    int apartAtMoment = 0;
    int apartAfter = 0;
    int firstApartFrame = -1;  // frames after the drop; -1: never
    std::vector<Sample> game;
    std::vector<Sample> raw;
};

}  // namespace tavimo::bench
