/*
 * Turns each analytics call into one JSON line appended to a log that stays open between calls.
 * Record opens the log on demand through Open, then writes and flushes; out_ is null exactly while
 * no file is open, and Open, Close and the destructor all go by it. I/O failures end up in
 * failure_, and Record still returns normally.
 */
#include "engine/platform/analytics/FileAnalyticsBackend.h"

#include <cerrno>
#include <cstring>

#include "engine/platform/Clock.h"
#include "engine/platform/io/DataDir.h"

namespace engine {

// An empty dataDir means the working folder. file_ is built from folder_, so folder_ must stay
// declared first.
FileAnalyticsBackend::FileAnalyticsBackend(const std::string& dataDir)
    : folder_(dataDir.empty() ? "." : dataDir), file_(folder_ / kFileName) {}

FileAnalyticsBackend::~FileAnalyticsBackend() { Close(); }

void FileAnalyticsBackend::Record(const AnalyticsCall& call) {
    if (!Open()) return;
    nlohmann::ordered_json line = call.ToJson();
    line["time"] = Clock::Now();
    // The replace handler swaps invalid UTF-8 for U+FFFD where the default one would throw; indent
    // -1 keeps the object on one line.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    const bool written = std::fwrite(text.data(), 1, text.size(), out_) == text.size() && std::fflush(out_) == 0;
    if (!written) {
        // Reported before Close, because fclose may change errno.
        failure_.Report("cannot write the analytics log \"" + file_.string() + "\": " + std::strerror(errno) +
                        "; events are not saved");
        Close();  // reopened at the next call
        return;
    }
    failure_.Clear();
}

// Opened at the first call, so a run that reports nothing leaves no folder behind.
bool FileAnalyticsBackend::Open() {
    if (out_ != nullptr) return true;
    if (const std::string error = CreateDataFolder(folder_); !error.empty()) {
        failure_.Report(error + "; analytics events are not saved");
        return false;
    }
    out_ = std::fopen(file_.c_str(), "ab");
    if (out_ == nullptr) {
        failure_.Report("cannot open the analytics log \"" + file_.string() + "\": " + std::strerror(errno) +
                        "; analytics events are not saved");
        return false;
    }
    return true;
}

void FileAnalyticsBackend::Close() {
    if (out_ != nullptr) std::fclose(out_);
    out_ = nullptr;
}

}  // namespace engine
