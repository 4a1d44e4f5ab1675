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
// Problems never stop play:
// - a key whose value is not an int or a float is left out and every other key kept; the
//   file as it was is copied to prefs.json.damaged (or .damaged-2, -3, … so no earlier one
//   is replaced) and one warning names it and the keys;
// - a file that is no JSON object at all, or larger than kMaxBytes, is renamed aside the
//   same way, with one warning, and the store starts empty;
// - a file that exists but cannot be read (permissions, not a regular file) is said once
//   and never written over in this session;
// - a temporary file left by a write that was killed is removed at start;
// - a folder that cannot be created or written gives one warning with the OS error; the
//   values stay in memory, every later change tries again, and the file already on disk
//   is left as it was.
class FilePrefsBackend : public SavingPrefsBackend {
public:
    static constexpr const char* kFileName = "prefs.json";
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
    void CopyAside(const std::vector<std::string>& refused);
    void KeepOff(const std::string& reason);
    void Save() override;
    std::string Serialize();

    std::filesystem::path folder_;
    std::filesystem::path file_;
    FailureNotice saveFailure_;
    FailureNotice unsavableValue_;
    bool keepOff_ = false;  // the file on disk could not be read: leave it be
};

}  // namespace engine
