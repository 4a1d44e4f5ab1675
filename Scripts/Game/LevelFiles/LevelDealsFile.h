#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelFileProblem.h"

namespace tavimo {

struct LevelData;

// One deal besides the first pass's that a script is known to win: the seed that deals it
// and the script, a JSON array of actions as in NAME.solution.json.
struct ProvenDeal {
    std::int32_t seed = 0;
    std::string script;  // the actions as JSON text
};

// NAME.deals.json beside NAME.json: the boards later passes deal (seeded with the level
// index) that differ from the first pass's, each with its winning script. A board no
// order wins has no entry, and the game deals a proven board in its place.
//
//   [ {"seed": 90, "script": [{"tap_pin": "P1", "t": 1.5}, …]}, … ]
class LevelDealsFile {
public:
    static constexpr const char* kSuffix = ".deals.json";

    static std::filesystem::path PathOf(const std::filesystem::path& levelFile);
    static bool IsDealsFileName(const std::filesystem::path& file);

    // The level's proven deals; none when the file is absent. Throws LevelFileError naming
    // the file, the JSON path of the fault and the reason for a file that is there and bad,
    // or whose seeds do not deal boards of `level`.
    // Without a `level` (a level loaded before), only the file itself is checked.
    static std::vector<ProvenDeal> Load(const std::filesystem::path& levelFile, const LevelData* level);
    // Every fault of the text, empty for a good file; `deals` receives the entries.
    static std::vector<LevelFileProblem> Check(const std::string& text, const LevelData* level,
                                               std::vector<ProvenDeal>* deals = nullptr);
    // The file's text for `deals`, one entry a line group, as the solver writes it.
    static std::string Write(const std::vector<ProvenDeal>& deals);
};

}  // namespace tavimo
