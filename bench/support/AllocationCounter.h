#pragma once
#include <cstdint>

namespace tavimo::bench {

// Counts heap allocations at `malloc` itself: the benchmark programs interpose malloc,
// calloc, realloc and the aligned forms, so allocations made by Box2D or the C++ library
// are seen as well as our own. While classifying, allocations made inside Box2D are counted
// apart: those of its stack allocator when a step needs more than its fixed stack (big
// islands), and the rest (its block allocator and broad-phase buffers growing with the
// contacts).
class AllocationCounter {
public:
    static std::uint64_t Count();
    static std::uint64_t StackOverflowCount();
    static std::uint64_t Box2DCount();  // inside Box2D, but not its stack allocator
    // Telling Box2D's stack overflow apart walks the call stack, so it is done only while a
    // measurement asks for it.
    static void SetClassifying(bool classifying);
};

}  // namespace tavimo::bench
