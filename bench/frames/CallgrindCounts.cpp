/*
 * Turns a folder of callgrind dumps into instruction counts keyed by dump name. Each file is read
 * once, line by line: a callee line says whether the next call enters the physics step, and the
 * cost line after the call is added if it does. Function ids are remembered for one dump at a
 * time, as each file gets its own table.
 */
#include "bench/frames/CallgrindCounts.h"

#include <fstream>

namespace tavimo::bench {
namespace {

constexpr const char* kTrigger = "desc: Trigger: Client Request: ";
constexpr const char* kStep = "b2World::Step(";

std::uint64_t FirstNumber(const std::string& text) {
    const auto at = text.find_first_of("0123456789");
    return at == std::string::npos ? 0 : std::stoull(text.substr(at));
}

// The cost on a call's line, "<position> <instructions>", is what the call spent inside.
std::uint64_t SecondNumber(const std::string& text) {
    const auto gap = text.find(' ');
    return gap == std::string::npos ? 0 : FirstNumber(text.substr(gap));
}

// Callgrind names a function once in full, "(id) name", and by "(id)" after that.
class FunctionNames {
public:
    // Learns and looks up at once: "(12) b2World::Step(float)" stores true under "(12)", and a
    // later bare "(12)" returns it. An id not yet named counts as false.
    bool IsStep(const std::string& reference) {
        const auto close = reference.find(')');
        if (!reference.starts_with("(") || close == std::string::npos) return reference.starts_with(kStep);
        const std::string id = reference.substr(0, close + 1);
        if (close + 2 < reference.size()) steps_[id] = reference.substr(close + 2).starts_with(kStep);
        return steps_[id];
    }

private:
    std::map<std::string, bool> steps_;
};

CallgrindCounts::Dump ReadDump(std::ifstream& in, std::string& name) {
    CallgrindCounts::Dump dump;
    FunctionNames names;
    bool callingStep = false;
    bool costOfCall = false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with(kTrigger)) name = line.substr(std::string(kTrigger).size());
        if (line.starts_with("summary:") || line.starts_with("totals:")) dump.total = FirstNumber(line);
        // The line right after "calls=" is the cost, so it is consumed here before its text is
        // tested as anything else.
        if (costOfCall) {
            if (callingStep) dump.inStep += SecondNumber(line);
            costOfCall = false;
        } else if (line.starts_with("fn=")) {
            // The result is dropped on purpose: a full name may appear only here, and later callee
            // lines may give just its id.
            names.IsStep(line.substr(3));
        } else if (line.starts_with("cfn=")) {
            callingStep = names.IsStep(line.substr(4));
        } else if (line.starts_with("calls=")) {
            costOfCall = true;
        }
    }
    return dump;
}

}  // namespace

std::map<std::string, CallgrindCounts::Dump> CallgrindCounts::Read(const std::filesystem::path& folder) {
    std::map<std::string, Dump> counts;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path());
        std::string name;
        const Dump dump = ReadDump(in, name);
        // Dumps without a trigger name are left out; if two share a name, the one read last stays.
        if (!name.empty()) counts[name] = dump;
    }
    return counts;
}

}  // namespace tavimo::bench
