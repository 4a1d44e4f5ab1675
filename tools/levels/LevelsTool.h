#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelData.h"
#include "Scripts/Game/LevelFiles/LevelJsonReader.h"
#include "tools/levels/ContactSheet.h"
#include "tools/levels/FrameRate.h"
#include "tools/levels/LevelSolver.h"

namespace tavimo {

// The commands of tavimo-levels. Each reports one line per file (or per fault) on `out`
// and returns the process's exit code: 0 when every file passed, 1 otherwise. A stored
// solution (NAME.solution.json) named where levels are expected is skipped with a line
// saying so, so that `content/levels/*.json` can be passed as it is.
class LevelsTool {
public:
    explicit LevelsTool(std::ostream& out) : out_(out) {}

    // Also refuses the later (in play order) of two levels with one name, and prints a
    // warning for each value the game ignores, which leaves the file valid.
    int Validate(const std::vector<std::string>& files);
    // Rewrites each file's "baked" section, unless the file would then not load (it fails
    // with the reasons, writing nothing); with `check`, writes nothing and fails for every
    // file whose stored bake is not what a fresh bake would store.
    int Bake(const std::vector<std::string>& files, bool check);
    // Explores each level's tap orders and stores the shortest win as NAME.solution.json
    // when the level has none (with `update`, also in place of a longer one); fails for
    // every level left without a win.
    int Solve(const std::vector<std::string>& files, const SolveLimits& limits, bool update);
    // Solves every board the first `passes` passes of the play order deal besides the
    // first-pass ones (all of `files` make the play order) and stores the wins found in the
    // levels' deals files; prints how many indices of each level deal their own board.
    int Deals(const std::vector<std::string>& files, const SolveLimits& limits, int passes);
    // Plays each level's stored solution and its deals file's entries at each of `rates`;
    // fails for every one that no longer wins. A solution file named here stands for its
    // level; a deals file is skipped with a line, as its level replays its entries.
    int Replay(const std::vector<std::string>& files, const std::vector<FrameRate>& rates);
    // Measures every level and writes the difficulty table to `table`; with `check`, plays
    // nothing and fails when the table is not current for these levels.
    int Difficulty(const std::vector<std::string>& files, const SolveLimits& limits, const std::string& table,
                   bool check);

    // Draws every level at its start (with `afterFirstTap`, also just after its stored
    // solution's first tap) into one contact sheet PNG, `out`, each picture named.
    int Sheet(const std::vector<std::string>& files, const std::string& out, bool afterFirstTap);
    // For each file, the shipped level whose board of tracks and pins is most like its own,
    // and how alike (0 to 1); fails for a file at or above LayoutSimilarity's re-skin line.
    int Similar(const std::vector<std::string>& files);

private:
    bool ValidateOne(const std::string& file, const std::vector<LevelFileProblem>& problems,
                     const std::optional<LevelData>& level);
    static void RefuseNameClashes(const std::vector<std::string>& files,
                                  std::vector<std::vector<LevelFileProblem>>& problems,
                                  std::vector<std::optional<LevelData>>& loaded);
    bool BakeOne(const std::string& file, bool check);
    bool SolveOne(const std::string& file, const SolveLimits& limits, bool update);
    int CheckDifficulty(const std::vector<std::string>& files, const std::string& table);
    // The level files among `files`, after a line for each solution or deals file skipped;
    // with `solutionsStandForLevels`, a solution file is kept, standing for its level.
    std::vector<std::string> Levels(const std::vector<std::string>& files, bool solutionsStandForLevels = false);
    // Every fault of the file (unreadable, unparsable, invalid); `level` gets it when none.
    static std::vector<LevelFileProblem> Check(const std::string& file, std::optional<LevelData>* level);
    // The validated level; false after reporting every fault of the file.
    bool Load(const std::string& file, LevelData& level);
    // The file's text, its document and its authored part (everything but "baked"); false
    // after reporting why it cannot be baked.
    bool ReadAuthored(const std::string& file, std::string& text, LevelJson& doc, LevelData& authored);
    void Report(const std::string& file, const std::vector<LevelFileProblem>& problems);
    // The sheet's pictures of one level; false after saying why one could not be taken.
    bool Shoot(const std::string& file, bool afterFirstTap, std::vector<SheetEntry>& entries);
    void ReportSearch(const std::string& file, const SolveReport& report);

    std::ostream& out_;
};

}  // namespace tavimo
