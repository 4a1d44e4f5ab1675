#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace tavimo {

// Notices when a level file changes on disk: its modification time or size differs from the
// last look. Editors that replace the file (write a copy, rename it over) count too; a file
// that is missing for a moment, half way through such a save, is not a change yet.
class LevelFileWatch {
public:
    explicit LevelFileWatch(std::filesystem::path file);
    // True once per change.
    bool Changed();
    const std::filesystem::path& File() const { return file_; }

private:
    struct Stamp {
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    bool Look(Stamp& stamp) const;

    std::filesystem::path file_;
    Stamp last_;
};

}  // namespace tavimo
