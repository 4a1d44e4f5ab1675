/*
 * Keeps preferences in memory and mirrors them to a JSON file that is replaced whole. Construction
 * runs Load, which finds the file absent, good, partly bad, unusable or unreadable; the last three
 * are reported, and the final two fall back on the previous save. Two flags carry that verdict to
 * Save: keepOff_ blocks writing for the object's life, and currentIsGood_ decides whether the file
 * being replaced may become the previous save. The base class reaches Save through its virtual
 * call after a change.
 */
#include "engine/platform/prefs/FilePrefsBackend.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/platform/io/AtomicFile.h"
#include "engine/platform/io/DataDir.h"
#include "engine/platform/prefs/PrefsJson.h"
#include "engine/platform/io/JsonFloat.h"
#include "engine/platform/prefs/PrefsFileReader.h"
#include "engine/platform/io/RegularFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

// With prefs.json.damaged taken, the next try is prefs.json.damaged-2. The link itself is checked,
// not its target, so a dangling link counts as taken.
fs::path FreeAsideName(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path aside = file;
        aside += n == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(aside, ec))) return aside;
    }
}

}  // namespace

// The member order matters: folder_ is declared before the two paths built from it.
FilePrefsBackend::FilePrefsBackend(const std::string& dataDir)
    : folder_(dataDir.empty() ? "." : dataDir), file_(folder_ / kFileName), previous_(folder_ / kPreviousFileName) {
    Load();
}

void FilePrefsBackend::Load() {
    std::error_code ec;
    // A write killed before its rename leaves its temporary file behind.
    RemoveStaleTemporaries(file_);
    RemoveStaleTemporaries(previous_);
    if (!fs::exists(fs::symlink_status(file_, ec))) return;  // a first launch
    const RegularFileRead read = ReadRegularFile(file_, kMaxBytes);
    if (read.fault == RegularFileRead::Fault::TooLarge) return SetAside(read.reason);
    if (!read.text) return KeepOff(read.reason);
    const PrefsFileReader::Result prefs = PrefsFileReader::Read(*read.text);
    if (!prefs.readable) return SetAside(prefs.reason);
    // The base Set only fills the map; the overriding one would rewrite the file for each key
    // while it is still being loaded.
    for (const auto& [key, value] : prefs.values) MemoryPrefsBackend::Set(key, value);
    // currentIsGood_ stays false, so the next save does not pass this file on as the last good
    // one.
    if (!prefs.refused.empty()) return CopyAside(prefs.RefusedSummary());
    currentIsGood_ = true;
}

std::string FilePrefsBackend::StartFromPrevious() {
    const RegularFileRead read = ReadRegularFile(previous_, kMaxBytes);
    // A default Result is not readable, so a previous file that could not be read ends like a
    // damaged one.
    const PrefsFileReader::Result prefs = read.text ? PrefsFileReader::Read(*read.text) : PrefsFileReader::Result();
    if (!prefs.readable) return "starting from empty preferences";
    for (const auto& [key, value] : prefs.values) MemoryPrefsBackend::Set(key, value);
    return "starting from the last good save " + Quoted(previous_) + ", which may be one save behind";
}

// Nothing of it can be used: it goes aside whole, and the store starts empty.
void FilePrefsBackend::SetAside(const std::string& reason) {
    const fs::path aside = FreeAsideName(file_);
    std::error_code ec;
    fs::rename(file_, aside, ec);
    const std::string what = "preferences file " + Quoted(file_) + " is damaged (" + reason + "); ";
    const std::string done = ec ? "could not move it aside: " + ec.message() : "moved it to " + Quoted(aside);
    // StartFromPrevious fills the store while the message is being built, so this call is more
    // than wording.
    FailureNotice().Report(what + done + "; " + StartFromPrevious());
}

// Some keys are bad: the others are kept, and the file as it was is copied aside before
// the next write replaces it.
void FilePrefsBackend::CopyAside(const std::string& keys) {
    const fs::path aside = FreeAsideName(file_);
    std::error_code ec;
    fs::copy_file(file_, aside, ec);
    const std::string done = ec ? "could not copy it aside: " + ec.message() : "copied it to " + Quoted(aside);
    FailureNotice().Report("preferences file " + Quoted(file_) + ": left out " + keys + "; " + done +
                           "; every other preference is kept");
}

// A file that is there but cannot be read may still hold the player's progress: it is
// never written over in this session.
void FilePrefsBackend::KeepOff(const std::string& reason) {
    keepOff_ = true;
    FailureNotice().Report("preferences file " + Quoted(file_) + " cannot be read (" + reason + "); " +
                           StartFromPrevious() + ", and nothing of this session is saved over it");
}

void FilePrefsBackend::Save() {
    if (keepOff_) return;
    static const std::string kKept =
        "; progress is not being saved: preferences are kept in memory and saving is tried again at the next change";
    if (const std::string error = CreateDataFolder(folder_); !error.empty()) return saveFailure_.Report(error + kKept);
    // After a damaged load the first save passes an empty path and leaves the older previous file
    // alone; the second passes previous_, since the first made currentIsGood_ true.
    if (const std::error_code ec = WriteFileAtomically(file_, Serialize(), currentIsGood_ ? previous_ : fs::path()))
        return saveFailure_.Report("cannot write " + Quoted(file_) + ": " + ec.message() + kKept);
    currentIsGood_ = true;
    saveFailure_.Clear();
}

std::string FilePrefsBackend::Serialize() { return PrefsJson::Write(Values(), unsavableValue_); }

}  // namespace engine
