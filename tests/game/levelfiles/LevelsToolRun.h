#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace tavimo::test {

// What one run of tavimo-levels said and how it ended.
struct ToolRun {
    int exitCode = -1;
    std::string out;  // standard output and error, as a designer's terminal shows them
};

// Runs tavimo-levels as a designer does, from the shell, with no input.
class LevelsToolRun {
public:
    // `outFile` keeps what it printed.
    static ToolRun Run(const std::vector<std::string>& args, const std::filesystem::path& outFile);
    static std::string Quote(const std::string& arg);
};

}  // namespace tavimo::test
