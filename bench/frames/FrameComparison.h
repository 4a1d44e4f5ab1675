#pragma once
#include <string>
#include <vector>

#include "bench/frames/Measurement.h"

namespace tavimo::bench {

// Plays the real game on a board to a chosen moment, with a raw Box2D world beside it from
// the level's first frame going through the same history (RawWorld), then measures at least
// 90 game frames one by one, frames without a physics step included, and each raw step taken
// beside them: wall time and allocations always, and instructions when run under callgrind
// (each stretch of a frame between raw steps, and each raw step, is a callgrind dump of its
// own, named after it; the raw world's bookkeeping is left out of both).
class FrameComparison {
public:
    enum class Moment {
        AfterDrop,  // 1.5 s after the balls were dropped: some still popping in, most falling
        PopInEnd,   // the last ball has just popped in: the pile landing
        Solution,   // a shipped level from its first tap to 2 s after its last
    };
    struct Scenario {
        std::string board;  // "bowl 50", "ramp 50", "level-040", …
        Moment moment = Moment::PopInEnd;
        bool goal = false;  // held to the goals by the check
    };

    static constexpr int kMeasuredFrames = 90;

    static std::vector<Scenario> All();
    static std::string NameOf(const Scenario& scenario);
    static Measurement Run(const Scenario& scenario);
    // Heap allocations a ball costs when a dropper releases it, and in the 1.5 s that follow,
    // on a bowl already holding `balls`: the game's own and Box2D's.
    struct SpawnAllocations {
        double game = 0.0;
        double box2d = 0.0;
    };
    static SpawnAllocations AllocationsPerSpawnedBall(int balls);
};

}  // namespace tavimo::bench
