#pragma once
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A file named on the command line that a run writes into (the event log, the soak report,
// a screenshot, a tool's output). A full disk or a closed pipe shows only in the return
// value of a write, a flush or the close, so every one is checked and the first failure is
// kept, in words naming the file, for the run to end with.
class OutputFile {
public:
    // `what` names the file for the player: "the event log", "the soak report".
    // "-" is standard output. Throws std::runtime_error when the file cannot be opened.
    OutputFile(const std::string& path, std::string what);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Writes and flushes, so a crash keeps every line before it. After a failure nothing
    // more is written: the file is already incomplete.
    void Write(std::string_view text);
    // Closes the file (standard output is flushed) and returns the first failure of any
    // write, flush or the close, "" when everything reached the file.
    std::string Close();
    const std::string& Failure() const { return failure_; }

    // Writes `bytes` as the whole of `path` and closes it; "" or why not, naming the file
    // ("shot.png: cannot write the screenshot: No space left on device").
    static std::string WriteWhole(const std::filesystem::path& path, std::string_view bytes, const std::string& what);

private:
    void Fail(const char* step);

    std::string path_;
    std::string what_;
    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
    std::string failure_;
};

}  // namespace engine
