#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FailureNotice.h"
#include "engine/platform/prefs/SavingPrefsBackend.h"

namespace engine {

// Desktop preferences: one JSON object in <data folder>/prefs.json, ints as JSON integers
// and floats as JSON floats. The values are held in memory and the whole file is
// rewritten atomically on every change, so a crash loses nothing.
//
// Each save first renames the file it replaces into place as prefs.json.previous, the last
// good save, so that damage to the current file costs at most one save.
//
// Problems never stop play:
// - a key whose value is not an int or a float (NaN and Infinity included) is left out and
//   every other key kept; the file as it was is copied to prefs.json.damaged (or
//   .damaged-2, -3, … so no earlier one is replaced) and one warning names it and the keys;
// - a file that is no JSON object at all (cut short, say), or larger than kMaxBytes, is
//   renamed aside the same way, and the store starts from the last good save, with one
//   warning that says it may be one save behind (empty when there is none);
// - a file that exists but cannot be read (permissions, not a regular file) is said once
//   and never written over in this session; play starts from the last good save;
// - temporary files left by killed writes are removed at start once they are a minute old
//   (a younger one may be another game's write in progress on the same folder);
// - a folder that cannot be created or written gives one warning with the OS error; the
//   values stay in memory, every later change tries again, and the file already on disk
//   is left as it was.
class FilePrefsBackend : public SavingPrefsBackend {
public:
    static constexpr const char* kFileName = "prefs.json";
    static constexpr const char* kPreviousFileName = "prefs.json.previous";
    // A handful of keys take a few hundred bytes.
    static constexpr std::size_t kMaxBytes = 1u << 20;

    // Loads the file if there is one. The folder is created at the first write.
    explicit FilePrefsBackend(const std::string& dataDir);

    const std::filesystem::path& FilePath() const { return file_; }
    // False while the last change could not be written.
    bool IsSaved() const { return !saveFailure_.IsReported(); }

private:
    void Load();
    void SetAside(const std::string& reason);
    void CopyAside(const std::string& keys);
    void KeepOff(const std::string& reason);
    // Takes the values of the last good save; says where play starts, for the warning.
    std::string StartFromPrevious();
    void Save() override;
    std::string Serialize();

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::filesystem::path previous_;
    FailureNotice saveFailure_;
    FailureNotice unsavableValue_;
    bool keepOff_ = false;  // the file on disk could not be read: leave it be
    // The file on disk is a whole save that may become the last good one: not one with
    // keys left out, nor one set aside.
    bool currentIsGood_ = false;
};

}  // namespace engine
