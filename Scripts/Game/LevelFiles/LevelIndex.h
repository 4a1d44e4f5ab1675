#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavimo {

class LevelLibrary;

// What a full check of a folder of levels found, written at build time so that start-up
// needs to parse only the level it plays: each file's name, its place in play order, a hash
// of what it is read from and whether it loads (and the template's name when it does). An
// entry is only trusted for a file whose hash still matches; every other file is checked in
// full, so a stale or damaged index costs time, never a wrong verdict.
class LevelIndex {
public:
    struct Entry {
        std::string file;      // the file's name in its folder
        int position = 0;      // its place among the folder's level files, by name
        std::string hash;      // HashOf the file when it was checked
        bool playable = false;
        std::string name;      // the template's name, when playable
        bool operator==(const Entry&) const = default;
    };

    // The verdicts of a library loaded in full from `folder`.
    static LevelIndex Of(const LevelLibrary& library, const std::filesystem::path& folder);
    // The index in `file`; nothing when there is none or it does not read as one (an index
    // that cannot be trusted is no index).
    static std::optional<LevelIndex> Read(const std::filesystem::path& file);
    // Writes the index, replacing the file whole; throws std::runtime_error naming the file.
    void Write(const std::filesystem::path& file) const;

    // The entry of a file that is playable and unchanged since it was checked; else null.
    const Entry* Trusted(const std::filesystem::path& levelFile) const;
    // A fingerprint of every file a level is read from: the level file itself and, when there
    // is one, its NAME.deals.json beside it. Empty when the level file cannot be read.
    static std::string HashOf(const std::filesystem::path& levelFile);

    const std::vector<Entry>& Entries() const { return entries_; }

private:
    static std::optional<Entry> ParseLine(const std::string& line);
    std::vector<Entry> entries_;
};

}  // namespace tavimo
