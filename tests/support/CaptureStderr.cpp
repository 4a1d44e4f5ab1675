/*
 * Points file descriptor 2 at an unnamed temporary file, then restores it and reads the file back
 * into text_. Text and the destructor both finish through Stop, which does its work once.
 */
#include "tests/support/CaptureStderr.h"

#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <stdexcept>

namespace tavimo::test {

CaptureStderr::CaptureStderr() {
    std::FILE* file = std::tmpfile();
    if (file == nullptr) throw std::runtime_error("CaptureStderr: no temporary file");
    captureFd_ = ::dup(::fileno(file));
    std::fclose(file);  // the duplicate keeps the unnamed file alive
    // Flushing first sends output buffered earlier to the old target instead of into the capture.
    std::cerr.flush();
    std::fflush(stderr);
    savedFd_ = ::dup(STDERR_FILENO);
    if (captureFd_ < 0 || savedFd_ < 0 || ::dup2(captureFd_, STDERR_FILENO) < 0)
        throw std::runtime_error("CaptureStderr: cannot redirect standard error");
}

CaptureStderr::~CaptureStderr() { Stop(); }

void CaptureStderr::Stop() {
    if (stopped_) return;
    stopped_ = true;
    // Descriptor 2 must still point at the file here, or buffered output would miss the capture.
    std::cerr.flush();
    std::fflush(stderr);
    ::dup2(savedFd_, STDERR_FILENO);
    ::close(savedFd_);
    ::lseek(captureFd_, 0, SEEK_SET);
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(captureFd_, buffer, sizeof buffer)) > 0) text_.append(buffer, static_cast<size_t>(n));
    ::close(captureFd_);
}

const std::string& CaptureStderr::Text() {
    Stop();
    return text_;
}

int CaptureStderr::LineCount() {
    // A last line without a newline is not counted.
    const std::string& text = Text();
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace tavimo::test
