/*
 * Keeps preferences in memory with a JSON file behind them. The constructor loads the file once,
 * and a file that cannot be read or parsed is renamed out of the way. Save writes the whole store
 * again, and saveFailure_ remembers whether the last attempt failed, which is what IsSaved
 * reports.
 */
#include "engine/platform/FilePrefsBackend.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/PrefsJson.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

std::optional<std::string> ReadWhole(const fs::path& file, std::string& reason) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) {
        reason = std::string("cannot open it: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, n);
    // fread returns 0 both at the end and on an error, so ferror tells them apart; errno is copied
    // before fclose can change it.
    const bool failed = std::ferror(in) != 0;
    const int error = errno;
    std::fclose(in);
    if (failed) {
        reason = std::string("cannot read it: ") + std::strerror(error);
        return std::nullopt;
    }
    return text;
}

// Tries names until one is free: with .damaged and .damaged-2 taken, it returns .damaged-3.
// symlink_status does not follow links, so a dangling link also counts as taken.
fs::path FreeAsideName(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path aside = file;
        aside += n == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(aside, ec))) return aside;
    }
}

}  // namespace

FilePrefsBackend::FilePrefsBackend(const std::string& dataDir)
    : folder_(dataDir.empty() ? "." : dataDir), file_(folder_ / kFileName) {
    Load();
}

void FilePrefsBackend::Load() {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file_, ec))) return;  // a first launch
    std::string reason;
    const auto text = ReadWhole(file_, reason);
    const auto values = text ? PrefsJson::Parse(*text, reason) : std::nullopt;
    if (!values) return SetAside(reason);
    // The qualified call stores straight into memory, bypassing overrides, so loading does not go
    // through the saving path.
    for (const auto& [key, value] : *values) MemoryPrefsBackend::Set(key, value);
}

void FilePrefsBackend::SetAside(const std::string& reason) {
    const fs::path aside = FreeAsideName(file_);
    std::error_code ec;
    fs::rename(file_, aside, ec);
    const std::string what = "preferences file " + Quoted(file_) + " is damaged (" + reason + "); ";
    const std::string done = ec ? "could not move it aside: " + ec.message() : "moved it to " + Quoted(aside);
    // A fresh notice always prints, and leaves saveFailure_ alone, so IsSaved stays true after a
    // damaged load.
    FailureNotice().Report(what + done + "; starting from empty preferences");
}

void FilePrefsBackend::Save() {
    static const std::string kKept = "; preferences are kept in memory and saved at the next change";
    if (const std::string error = CreateDataFolder(folder_); !error.empty()) return saveFailure_.Report(error + kKept);
    if (const std::error_code ec = WriteFileAtomically(file_, Serialize()))
        return saveFailure_.Report("cannot write " + Quoted(file_) + ": " + ec.message() + kKept);
    saveFailure_.Clear();
}

// Uses a separate notice, so trouble with a value does not count as a failed write in IsSaved.
std::string FilePrefsBackend::Serialize() { return PrefsJson::Write(Values(), unsavableValue_); }

}  // namespace engine
