#pragma once

namespace engine {

// How a surface uses the stencil buffer: the comparison (1 never … 8 always) against
// `reference`, whether it writes `reference` where it draws (a mask), and whether it shows
// colour at all (a mask that only marks the stencil does not).
struct StencilState {
    static constexpr int kAlways = 8;

    int comparison = kAlways;
    int reference = 1;
    bool writesReference = false;
    bool writesColor = true;

    bool operator==(const StencilState&) const = default;
};

}  // namespace engine
