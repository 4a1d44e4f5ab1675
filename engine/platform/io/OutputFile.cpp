/*
 * Writes bytes to a named file or to standard output through one C stream, and turns the first
 * error into a sentence kept in failure_. The constructor throws when the open fails; after that,
 * errors are only recorded, and Close hands them back. WriteWhole joins open, write and close, and
 * turns the throw into a returned string.
 */
#include "engine/platform/io/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "engine/platform/io/Utf8Text.h"

namespace engine {

OutputFile::OutputFile(const std::string& path, std::string what)
    : path_(path == "-" ? "standard output" : path), what_(std::move(what)) {
    if (path == "-") {
        file_ = stdout;
        return;
    }
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) throw std::runtime_error(Utf8Text::Valid(path + ": cannot write " + what_ + ": " + std::strerror(errno)));
    ownsFile_ = true;
}

OutputFile::~OutputFile() { Close(); }

void OutputFile::Write(std::string_view text) {
    if (!file_ || !failure_.empty()) return;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) return Fail("write");
    if (std::fflush(file_) != 0) Fail("write");
}

std::string OutputFile::Close() {
    if (!file_) return failure_;
    const bool closed = ownsFile_ ? std::fclose(file_) == 0 : std::fflush(file_) == 0;
    // Cleared whatever the result, so a second Close, such as the destructor's, only returns the
    // failure already kept.
    file_ = nullptr;
    if (!closed) Fail("close");
    return failure_;
}

void OutputFile::Fail(const char* step) {
    if (!failure_.empty()) return;
    // Copied first, because building the message below may itself change errno.
    const int error = errno;
    failure_ = Utf8Text::Valid(path_ + ": cannot " + step + " " + what_ + ": " + std::strerror(error));
}

std::string OutputFile::WriteWhole(const std::filesystem::path& path, std::string_view bytes, const std::string& what) {
    try {
        OutputFile out(path.string(), what);
        out.Write(bytes);
        return out.Close();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
}

}  // namespace engine
