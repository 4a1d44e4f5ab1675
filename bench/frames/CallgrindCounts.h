#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace tavimo::bench {

// Instruction counts of the dumps a callgrind run wrote, by the name each dump was given
// (CALLGRIND_DUMP_STATS_AT).
class CallgrindCounts {
public:
    static std::map<std::string, std::uint64_t> Read(const std::filesystem::path& folder);
};

}  // namespace tavimo::bench
