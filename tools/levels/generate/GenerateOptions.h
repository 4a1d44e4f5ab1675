#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/levels/LevelSolver.h"
#include "tools/levels/generate/BlockIdea.h"
#include "tools/levels/generate/WinShareBand.h"

namespace tavimo {

// What `tavimo-levels generate` is asked for.
struct GenerateOptions {
    int count = 6;                 // candidates to keep
    std::uint32_t seed = 1;        // the same seed and options give the same candidates
    std::vector<BlockIdea> ideas;  // the blocks to build from; every idea when empty
    WinShareBand band;             // the exact win share a kept candidate has
    int minPins = 3, maxPins = 5;  // pins a candidate has
    int minOrders = 1;             // tap orders a candidate has at least (later levels want 120)
    int attempts = 200;            // candidates built at most
    double maxSeconds = 900.0;     // wall-clock seconds for the whole search
    std::string out = "build/generated-levels";
    SolveLimits limits;  // each candidate's search of its tap orders
};

}  // namespace tavimo
