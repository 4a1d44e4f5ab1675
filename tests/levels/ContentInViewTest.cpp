#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelFile.h"
#include "Scripts/Game/LevelFiles/LevelLibrary.h"
#include "Scripts/Game/LevelFiles/LevelPlacementCheck.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;

// Every shipped level's pins with their rings, its balls, its droppers and its hint hands
// lie inside the view every screen from 9:22 to 3:4 shows, clear of the top bar and the tray.
TEST(ContentInViewTest, EveryShippedLevelLiesInsideTheViewEveryScreenShows) {
    int levels = 0;
    for (const fs::path& file : LevelLibrary::ListFiles(fs::path(TAVIMO_CONTENT_DIR) / "levels")) {
        const LevelData level = LevelFile::Load(file);
        std::vector<LevelFileProblem> problems = LevelPlacementCheck::CheckInView(level);
        for (LevelFileProblem& hand : LevelPlacementCheck::CheckHintInView(level)) problems.push_back(std::move(hand));
        ++levels;
        for (const LevelFileProblem& problem : problems) ADD_FAILURE() << problem.Format(file.filename().string());
    }
    EXPECT_GE(levels, 43);
}

}  // namespace
}  // namespace tavimo
