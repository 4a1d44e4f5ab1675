#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tavimo {

struct RunOptions;

// Where a run of one level file (--level-file) starts, and what its first event line says
// of the deal on the board. A designer must see the board players get: a fresh run starts
// the file where players first meet it, a regular level on its first pass with its own
// seed, a tutorial at its own place among the tutorials. --start-level jumps elsewhere, and
// stored progress keeps its place, as it does for a returning player.
class LevelFileStart {
public:
    // Why the run starts at its index.
    enum class From { StartLevel, StoredProgress, FirstPass };

    // Reads --start-level and, without it, the stored progress; call once the preferences
    // are loaded and before the scene wakes.
    explicit LevelFileStart(const RunOptions& options);

    // The index to jump to before the first level starts; none keeps the stored progress.
    std::optional<std::int32_t> Jump() const;
    // The level_file line: the file, the index, why that index, and which deal it plays.
    nlohmann::ordered_json Describe() const;

    // The index at which a fresh run of the game meets `file`: 0 for a regular level, a
    // tutorial by its place among the tutorials of its folder (-3 … -1).
    static std::int32_t FirstPassIndex(const std::filesystem::path& file);

private:
    std::string DealWords() const;
    static const char* FromWord(From from);

    std::string file_;
    std::optional<std::int32_t> seed_;
    std::int32_t idx_ = 0;
    From from_ = From::FirstPass;
};

}  // namespace tavimo
