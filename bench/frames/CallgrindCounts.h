#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace tavimo::bench {

// Instruction counts of the dumps a callgrind run wrote, by the name each dump was given
// (CALLGRIND_DUMP_STATS_AT): the dump's total, and how much of it was spent inside Box2D's
// b2World::Step (the rest of a game frame is the game's own, Box2D calls it makes outside
// the step included).
class CallgrindCounts {
public:
    struct Dump {
        std::uint64_t total = 0;
        std::uint64_t inStep = 0;
    };
    static std::map<std::string, Dump> Read(const std::filesystem::path& folder);
};

}  // namespace tavimo::bench
