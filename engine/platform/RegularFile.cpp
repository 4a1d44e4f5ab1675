/*
 * Reads a whole file through one descriptor: open, inspect, read to the end, close. The helpers
 * return their failures instead of throwing them, so the single close below serves success and
 * refusal alike. Whichever step fails fills in the reason.
 */
#include "engine/platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Reads errno as it stands, so call it directly after the failing system call.
std::string OsError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Checked on the open file, not on the name, so nothing can be swapped in between.
bool IsRegularAndSmall(int fd, std::size_t maxBytes, std::string& reason) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        reason = OsError("cannot inspect it");
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = "not a regular file";
        return false;
    }
    // Only a first check, on the size at this moment; ReadAll enforces the limit again on the
    // bytes it really gets.
    if (static_cast<std::size_t>(info.st_size) <= maxBytes) return true;
    reason = "the file is " + std::to_string(info.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
             " it may hold";
    return false;
}

std::optional<std::string> ReadAll(int fd, std::size_t maxBytes, std::string& reason) {
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal arrived before any data was read; nothing is lost by trying again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = OsError("cannot read it");
            return std::nullopt;
        }
        if (n == 0) return text;
        text.append(buffer, static_cast<std::size_t>(n));
        // Checked after each chunk, so the text overshoots by less than one buffer: with a limit
        // of 100000, a second full chunk makes 131072 and is refused.
        if (text.size() > maxBytes) {  // it grew while being read
            reason = "the file is more than the " + std::to_string(maxBytes) + " bytes it may hold";
            return std::nullopt;
        }
    }
}

}  // namespace

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& reason) {
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = errno == ENOENT ? "no such file" : OsError("cannot open it");
        return std::nullopt;
    }
    std::optional<std::string> text;
    if (IsRegularAndSmall(fd, maxBytes, reason)) text = ReadAll(fd, maxBytes, reason);
    ::close(fd);
    return text;
}

}  // namespace engine
