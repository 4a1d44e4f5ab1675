#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelFile.h"
#include "Scripts/Game/LevelFiles/LevelLibrary.h"
#include "Scripts/Game/LevelFiles/LevelPlacementCheck.h"
#include "tests/levels/LevelsStillToMove.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;

// Every shipped level's pins with their rings, its balls and its droppers lie inside the
// view every screen from 9:22 to 3:4 shows, clear of the top bar and the tray.
TEST(ContentInViewTest, EveryShippedLevelLiesInsideTheViewEveryScreenShows) {
    int levels = 0;
    for (const fs::path& file : LevelLibrary::ListFiles(fs::path(TAVIMO_CONTENT_DIR) / "levels")) {
        const LevelData level = LevelFile::Load(file);
        const std::vector<LevelFileProblem> problems = LevelPlacementCheck::CheckInView(level);
        ++levels;
        if (test::kLevelsStillToMove.count(file.stem().string())) {
            EXPECT_FALSE(problems.empty()) << file.filename() << " now lies in the view: take it off the list";
            continue;
        }
        for (const LevelFileProblem& problem : problems) ADD_FAILURE() << problem.Format(file.filename().string());
    }
    EXPECT_GE(levels, 43);
}

}  // namespace
}  // namespace tavimo
