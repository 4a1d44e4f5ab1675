#include "bench/frames/CallgrindCounts.h"

#include <fstream>

namespace tavimo::bench {
namespace {

constexpr const char* kTrigger = "desc: Trigger: Client Request: ";

std::uint64_t FirstNumber(const std::string& text) {
    const auto at = text.find_first_of("0123456789");
    return at == std::string::npos ? 0 : std::stoull(text.substr(at));
}

}  // namespace

std::map<std::string, std::uint64_t> CallgrindCounts::Read(const std::filesystem::path& folder) {
    std::map<std::string, std::uint64_t> counts;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path());
        std::string line;
        std::string name;
        std::uint64_t total = 0;
        while (std::getline(in, line)) {
            if (line.starts_with(kTrigger)) name = line.substr(std::string(kTrigger).size());
            if (line.starts_with("summary:") || line.starts_with("totals:")) total = FirstNumber(line);
        }
        if (!name.empty()) counts[name] = total;
    }
    return counts;
}

}  // namespace tavimo::bench
