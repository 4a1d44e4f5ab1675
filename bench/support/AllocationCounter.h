#pragma once
#include <cstdint>

namespace tavimo::bench {

// Counts heap allocations at `malloc` itself: the benchmark programs interpose malloc,
// calloc, realloc and the aligned forms, so allocations made by Box2D or the C++ library
// are seen as well as our own. Allocations that Box2D's stack allocator makes when a step
// needs more than its fixed stack (big islands) are counted apart, so that they can be
// told from the game's own.
class AllocationCounter {
public:
    static std::uint64_t Count();
    static std::uint64_t StackOverflowCount();
    // Telling Box2D's stack overflow apart walks the call stack, so it is done only while a
    // measurement asks for it.
    static void SetClassifying(bool classifying);
};

}  // namespace tavimo::bench
