#pragma once
#include <cstdint>

namespace tavimo::bench {

// Counts heap allocations made by this program: the benchmark binary replaces the global
// operator new, so every allocation anywhere in the game is seen.
class AllocationCounter {
public:
    static std::uint64_t Count();
};

}  // namespace tavimo::bench
