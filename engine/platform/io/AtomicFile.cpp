#include "engine/platform/io/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace engine {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return LastError();
        data += n;
        left -= static_cast<size_t>(n);
    }
    return {};
}

std::error_code WriteAndSync(const std::filesystem::path& file, const std::string& text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return LastError();
    std::error_code ec = WriteAll(fd, text);
    if (!ec && ::fsync(fd) != 0) ec = LastError();
    if (::close(fd) != 0 && !ec) ec = LastError();
    return ec;
}

// Makes the rename itself durable. Best effort: some file systems cannot sync a folder.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::error_code WriteFileAtomically(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    std::error_code ec = WriteAndSync(temp, text);
    if (!ec && ::rename(temp.c_str(), path.c_str()) != 0) ec = LastError();
    if (ec) {
        ::unlink(temp.c_str());
        return ec;
    }
    SyncFolder(path.parent_path());
    return {};
}

}  // namespace engine
