#pragma once
#include <cstdint>

namespace engine {

// A display clock for tests and tools: frames at `hz` a second, each shown a little early or
// late by a jitter drawn from a fixed seed, as a real screen's frames are. The same rate and
// seed give the same frame times on every machine (the generator is our own arithmetic).
class SimulatedDisplay {
public:
    // Jitter of up to this share of a frame, either way: frame times still always rise.
    static constexpr double kDefaultJitter = 0.2;
    static constexpr std::uint64_t kDefaultSeed = 0x7a51d15cULL;

    explicit SimulatedDisplay(double hz, double jitter = kDefaultJitter, std::uint64_t seed = kDefaultSeed);

    // The time (seconds) of the next display frame; the first is at 0.
    double NextFrameTime();
    double Hz() const { return hz_; }

private:
    double NextJitter();

    double hz_;
    double jitter_;
    std::uint64_t state_;
    std::int64_t frame_ = 0;
};

}  // namespace engine
