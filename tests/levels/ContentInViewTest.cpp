#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelFile.h"
#include "Scripts/Game/LevelFiles/LevelLibrary.h"
#include "Scripts/Game/LevelFiles/LevelPlacementCheck.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;

// Levels whose boards have proven deals (NAME.deals.json): a moved pin changes how they play,
// so they keep their pins until their deals are proven again. Each still reaches out of the
// view; once one is moved it leaves this list, and the test says so.
const std::set<std::string> kStillToMove = {"level-004-first-dropper", "level-005-stacked-and-dropped",
                                            "level-007-conveyor", "level-009-five-colours",
                                            "level-011-dropper-stacks"};

// Every shipped level's pins with their rings, its balls and its droppers lie inside the
// view every screen from 9:22 to 3:4 shows, clear of the top bar and the tray.
TEST(ContentInViewTest, EveryShippedLevelLiesInsideTheViewEveryScreenShows) {
    int levels = 0;
    for (const fs::path& file : LevelLibrary::ListFiles(fs::path(TAVIMO_CONTENT_DIR) / "levels")) {
        const LevelData level = LevelFile::Load(file);
        const std::vector<LevelFileProblem> problems = LevelPlacementCheck::CheckInView(level);
        ++levels;
        if (kStillToMove.count(file.stem().string())) {
            EXPECT_FALSE(problems.empty()) << file.filename() << " now lies in the view: take it off the list";
            continue;
        }
        for (const LevelFileProblem& problem : problems) ADD_FAILURE() << problem.Format(file.filename().string());
    }
    EXPECT_GE(levels, 43);
}

}  // namespace
}  // namespace tavimo
