/*
 * Gathers the problems of a generated level's text from three checks into one list; the file check
 * comes first, because the placement and spacing checks need the level it loads.
 */
#include "tools/levels/generate/CandidateCheck.h"

#include "Scripts/Game/LevelFiles/LevelFile.h"
#include "Scripts/Game/LevelFiles/LevelPlacementCheck.h"
#include "tools/levels/generate/PinSpacingCheck.h"

namespace tavimo {

std::vector<LevelFileProblem> CandidateCheck::Problems(const std::string& text, std::optional<LevelData>* level) {
    std::optional<LevelData> loaded;
    std::vector<LevelFileProblem> problems = LevelFile::Check(text, &loaded);
    if (!loaded) return problems;
    for (LevelFileProblem& off : LevelPlacementCheck::CheckInView(*loaded)) problems.push_back(std::move(off));
    for (LevelFileProblem& close : PinSpacingCheck::Check(*loaded)) problems.push_back(std::move(close));
    // One problem leaves `level` untouched, so a caller looks at the list before reading it.
    if (problems.empty() && level) *level = std::move(loaded);
    return problems;
}

}  // namespace tavimo
