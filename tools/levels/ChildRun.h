#pragma once
#include <filesystem>
#include <string>

namespace tavimo {

// What the tool needs to run the game as a child process: shell quoting for its arguments
// and a fresh folder for each run's files, removed when the run is over.
class ChildRun {
public:
    ChildRun();
    ~ChildRun();
    ChildRun(const ChildRun&) = delete;
    ChildRun& operator=(const ChildRun&) = delete;

    // Empty when no folder could be made.
    const std::filesystem::path& Folder() const { return folder_; }
    // Runs `command` through the shell; its exit status.
    static int Run(const std::string& command);
    static std::string Quote(const std::string& arg);
    static std::string ReadAll(const std::filesystem::path& file);

private:
    std::filesystem::path folder_;
};

}  // namespace tavimo
