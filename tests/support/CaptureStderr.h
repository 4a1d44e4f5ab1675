#pragma once
#include <string>

namespace tavimo::test {

// Collects everything written to the process's standard error (file descriptor 2, so both
// stdio and iostreams) from construction until Text() or destruction.
class CaptureStderr {
public:
    CaptureStderr();
    ~CaptureStderr();
    CaptureStderr(const CaptureStderr&) = delete;
    CaptureStderr& operator=(const CaptureStderr&) = delete;

    // Stops capturing (if still capturing) and returns what was written.
    const std::string& Text();
    // Number of lines in Text().
    int LineCount();

private:
    void Stop();

    int savedFd_ = -1;
    int captureFd_ = -1;
    bool stopped_ = false;
    std::string text_;
};

}  // namespace tavimo::test
