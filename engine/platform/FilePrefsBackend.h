#pragma once
#include <filesystem>
#include <string>

#include "engine/platform/FailureNotice.h"
#include "engine/platform/SavingPrefsBackend.h"

namespace engine {

// Desktop preferences: one JSON object in <data folder>/prefs.json, ints as JSON integers
// and floats as JSON floats. The values are held in memory and the whole file is
// rewritten atomically on every change, so a crash loses nothing.
//
// Problems never stop play:
// - a damaged file (not JSON, not an object, a value that is not an int or a float) is
//   renamed to prefs.json.damaged (or .damaged-2, -3, … so no earlier one is replaced),
//   one warning names it and the reason, and the store starts empty;
// - a folder that cannot be created or written gives one warning with the OS error; the
//   values stay in memory, every later change tries again, and the file already on disk
//   is left as it was.
class FilePrefsBackend : public SavingPrefsBackend {
public:
    static constexpr const char* kFileName = "prefs.json";

    // Loads the file if there is one. The folder is created at the first write.
    explicit FilePrefsBackend(const std::string& dataDir);

    const std::filesystem::path& FilePath() const { return file_; }
    // False while the last change could not be written.
    bool IsSaved() const { return !saveFailure_.IsReported(); }

private:
    void Load();
    void SetAside(const std::string& reason);
    void Save() override;
    std::string Serialize();

    std::filesystem::path folder_;
    std::filesystem::path file_;
    FailureNotice saveFailure_;
    FailureNotice unsavableValue_;
};

}  // namespace engine
