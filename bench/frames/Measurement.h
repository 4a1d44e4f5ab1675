#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tavimo::bench {

// What one board measured: per game frame and per raw Box2D step of the same bodies.
struct Measurement {
    struct Sample {
        double micros = 0.0;
        std::uint64_t instructions = 0;  // filled from callgrind, when it ran
        std::uint64_t stepInstructions = 0;  // of them, inside Box2D's b2World::Step
        std::uint64_t allocations = 0;
        std::uint64_t stackOverflows = 0;  // Box2D's stack allocator going to the heap
        std::uint64_t box2d = 0;           // Box2D's other allocations (its pools growing)
        int steps = 0;                     // physics steps in a game frame
    };

    std::string name;  // "busy 200", …
    int balls = 0;
    int framesToMoment = 0;  // after the drop
    int awakeBodies = 0;
    // Once both took the measured steps: the same bodies in play on both sides.
    int gameAwakeAfter = 0;
    int rawAwakeAfter = 0;
    // Box2D keeps a contact while the boxes it grew around two moving bodies overlap, also
    // once they sleep; a fresh copy starts from tight boxes and so holds fewer.
    int gameContacts = 0;
    int rawContacts = 0;
    // The same once both have taken the measured steps: the copy's grow back towards the
    // game's as Box2D grows its boxes around the moving bodies.
    int gameContactsAfter = 0;
    int rawContactsAfter = 0;
    // Box2D's broad-phase tree at the measured moment: its height, and its quality (the
    // summed area of its boxes over the root's; lower is better). The game's was grown by the
    // moves of play, the copy's by inserting every shape once.
    struct Tree {
        int height = 0;
        float quality = 0.0f;
    };
    Tree gameTree;
    Tree rawTree;
    std::vector<Sample> game;
    std::vector<Sample> raw;
};

}  // namespace tavimo::bench
