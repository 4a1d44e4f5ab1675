#include "engine/platform/io/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::error_code LastError() { return {errno, std::generic_category()}; }

struct Hooks {
    std::function<fs::path(const fs::path&)> namer;
    std::function<void(const char*)> afterStep;
};

Hooks& TestHooks() {
    static Hooks hooks;
    return hooks;
}

void AfterStep(const char* step) {
    if (TestHooks().afterStep) TestHooks().afterStep(step);
}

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

std::error_code WriteAndSync(const fs::path& file, const std::string& text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return LastError();
    std::error_code ec = WriteAll(fd, text);
    if (!ec && ::fsync(fd) != 0) ec = LastError();
    if (::close(fd) != 0 && !ec) ec = LastError();
    return ec;
}

// Makes the rename itself durable. Best effort: some file systems cannot sync a folder.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The current file becomes `previous` in one rename, while `path` keeps its name: a kill
// between any two steps leaves both a current and a last good save. Best effort: a file
// system without hard links gets a copy, and a failure here never stops the save itself.
void KeepPrevious(const fs::path& path, const fs::path& previous) {
    const fs::path temp = UniqueTemporaryName(previous);
    std::error_code ec;
    if (::link(path.c_str(), temp.c_str()) != 0 && !fs::copy_file(path, temp, ec)) return;
    // A rename between two names of one file (another game kept this same save a moment
    // ago) succeeds without removing the first name, so the temporary name is always unlinked.
    ::rename(temp.c_str(), previous.c_str());
    ::unlink(temp.c_str());
}

bool IsTemporaryOf(const fs::path& candidate, const std::string& prefix) {
    const std::string name = candidate.filename().string();
    return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

fs::path UniqueTemporaryName(const fs::path& path) {
    if (TestHooks().namer) return TestHooks().namer(path);
    // Not the game's seeded generator: drawing from it would change every deal.
    static std::random_device device;
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".tmp.%ld.%08x", static_cast<long>(::getpid()), static_cast<unsigned>(device()));
    fs::path temp = path;
    return temp += suffix;
}

std::error_code WriteFileAtomically(const fs::path& path, const std::string& text, const fs::path& previous) {
    const fs::path temp = UniqueTemporaryName(path);
    std::error_code ec = WriteAndSync(temp, text);
    if (!ec) {
        AfterStep("written");
        std::error_code missing;
        if (!previous.empty() && fs::is_regular_file(path, missing)) KeepPrevious(path, previous);
        AfterStep("previous kept");
        if (::rename(temp.c_str(), path.c_str()) != 0) ec = LastError();
    }
    if (ec) {
        ::unlink(temp.c_str());
        return ec;
    }
    AfterStep("renamed");
    SyncFolder(path.parent_path());
    return {};
}

void RemoveStaleTemporaries(const fs::path& path, std::chrono::seconds age) {
    std::error_code ec;
    fs::path old = path;
    fs::remove(old += ".tmp", ec);
    const std::string prefix = path.filename().string() + ".tmp.";
    const auto now = fs::file_time_type::clock::now();
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsTemporaryOf(it->path(), prefix)) continue;
        std::error_code timeError;
        const auto changed = fs::last_write_time(it->path(), timeError);
        if (!timeError && now - changed > age) fs::remove(it->path(), timeError);
    }
}

void SetAtomicWriteHooksForTests(std::function<fs::path(const fs::path&)> namer,
                                 std::function<void(const char* step)> afterStep) {
    TestHooks() = {std::move(namer), std::move(afterStep)};
}

}  // namespace engine
