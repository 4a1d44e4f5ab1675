#pragma once
#include <map>
#include <string>
#include <vector>

#include "bench/frames/CallgrindCounts.h"
#include "bench/frames/FrameComparison.h"
#include "bench/frames/Measurement.h"

namespace tavimo::bench {

// The benchmark's tables and its goals: the game's own work over its Box2D step summed over
// each stretch (the headline), per-frame medians, means and worsts by instructions and by
// time (with the spread of the runs), allocations, and how far the raw world kept up.
class Report {
public:
    static constexpr double kOwnShareGoal = 0.05;

    // Instructions from one board's callgrind dumps, onto its frames and raw steps.
    static void Attach(Measurement& m, const std::map<std::string, CallgrindCounts::Dump>& counts);
    // Prints everything; true when every goal is met (instruction goals count as unmet
    // without instructions).
    static bool Print(const std::vector<FrameComparison::Scenario>& scenarios, const std::vector<Measurement>& all,
                      const std::vector<std::vector<Measurement>>& timings,
                      const FrameComparison::SpawnAllocations& released, bool haveInstructions);
};

}  // namespace tavimo::bench
