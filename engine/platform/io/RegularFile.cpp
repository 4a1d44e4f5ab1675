/*
 * Reads a whole file into memory under a size limit, giving either its text or a fault with a
 * reason in words. ReadRegularFile opens the path, CheckOpenFile refuses by type and size on the
 * descriptor, and only then does ReadAll copy the bytes. Both outcomes come back to
 * ReadRegularFile, which closes the descriptor.
 */
#include "engine/platform/io/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {
namespace {

std::string OsError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

using Fault = RegularFileRead::Fault;

RegularFileRead Failed(Fault fault, std::string reason) { return {std::nullopt, fault, std::move(reason)}; }

std::string TooLarge(std::size_t maxBytes) {
    return "the file is larger than the " + std::to_string(maxBytes) + " bytes it may hold";
}

// Checked on the open file, not on the name, so nothing can be swapped in between.
std::optional<RegularFileRead> CheckOpenFile(int fd, std::size_t maxBytes) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return Failed(Fault::Unreadable, OsError("cannot inspect it"));
    if (!S_ISREG(info.st_mode)) return Failed(Fault::NotRegular, "not a regular file");
    // A file of exactly maxBytes passes; one byte more is refused before anything is read.
    if (static_cast<std::size_t>(info.st_size) > maxBytes) return Failed(Fault::TooLarge, TooLarge(maxBytes));
    return std::nullopt;
}

RegularFileRead ReadAll(int fd, std::size_t maxBytes) {
    // Starts as an empty string rather than nullopt, so an empty file counts as read.
    RegularFileRead read{std::string(), Fault::None, {}};
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal that lands before any data gives EINTR, which is no failure of the file.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Failed(Fault::Unreadable, OsError("cannot read it"));
        if (n == 0) return read;
        read.text->append(buffer, static_cast<std::size_t>(n));
        // Tested after each chunk, so at most one buffer, 65536 bytes, is held beyond the limit.
        if (read.text->size() > maxBytes) return Failed(Fault::TooLarge, TooLarge(maxBytes));  // it grew meanwhile
    }
}

}  // namespace

RegularFileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) return Failed(Fault::Missing, "no such file");
    if (fd < 0) return Failed(Fault::Unreadable, OsError("cannot open it"));
    std::optional<RegularFileRead> refused = CheckOpenFile(fd, maxBytes);
    RegularFileRead read = refused ? std::move(*refused) : ReadAll(fd, maxBytes);
    ::close(fd);
    return read;
}

}  // namespace engine
