#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelData.h"
#include "tools/levels/LevelSolver.h"

namespace tavimo {

// The deals the play order makes besides each level's first-pass one: a tutorial of a fresh
// run is seeded with its index (-3 … -1), a regular level on a later pass with the level
// index. For each such index whose board no stored script wins yet, the solver plays that
// board's orders, and a win is stored in the level's deals file; a board no order wins gets
// no entry, and the game deals a proven board there instead.
class LaterPassDeals {
public:
    struct Index {
        std::string file;
        std::int32_t index = 0;
    };
    // What the play order deals one level over the passes.
    struct Row {
        std::string level;
        bool dependsOnSeed = false;
        int indices = 0;   // indices dealt with a seed other than the first pass's
        int own = 0;       // of those, the ones whose own board is proven
        int fallback = 0;  // the ones dealt a proven board in place of their own
    };

    // Every index of the first `passes` passes whose seed is not the level's first-pass seed,
    // for each of `levels` (in any order), in play order. A level's index counts every level
    // of its folder, as the game loads them, so one file named alone is numbered as the game
    // deals it among its neighbours.
    static std::vector<Index> Indices(const std::vector<std::string>& levels, int passes);
    // Searches a win for every index not yet proven and writes the deals files; then prints
    // the table. False when a file could not be written.
    static bool Find(const std::vector<std::string>& levels, int passes, const SolveLimits& limits, std::ostream& out);
    // The table of what the play order deals now, from the stored deals files.
    static std::vector<Row> Rows(const std::vector<std::string>& levels, int passes);
    static void PrintRows(const std::vector<Row>& rows, std::ostream& out);

private:
    // Every index of `passes` passes over the play order of one folder's level files.
    static std::vector<Index> PlayOrderIndices(std::vector<std::string> files, int passes);
};

}  // namespace tavimo
