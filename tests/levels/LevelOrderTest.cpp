/*
 * Loads the shipped levels in the order the library lists them, sorts their names into tutorials
 * and regular levels, and compares both with the lists written out here. The tutorials must match
 * exactly, while the regular levels are held only to the opening stretch. The order is taken as
 * ListFiles returns it, so a change to that listing can fail the test as surely as a renamed file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelFile.h"
#include "Scripts/Game/LevelFiles/LevelLibrary.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;

// Progress is stored as a level's index in play order, so a shipped level keeps its place
// for good: a level reworked keeps its index, a new one comes after these, and a player's
// stored index still names the level they were on.
const std::vector<std::string> kTutorials = {"tutorial-1-pull", "tutorial-2-two-pins", "tutorial-3-dropper"};
// An entry's position is its zero-based index: level-001-cup-over-funnel is 0 and
// level-040-grand-finale is 39.
const std::vector<std::string> kFirstLevels = {
    "level-001-cup-over-funnel",      "level-002-shelves",
    "level-003-three-cups",           "level-004-first-dropper",
    "level-005-stacked-and-dropped",  "level-006-first-ramp",
    "level-007-conveyor",             "level-008-ledges-over-a-funnel",
    "level-009-five-colours",         "level-010-belt-across",
    "level-011-dropper-stacks",       "level-012-grand-cascade",
    "level-013-slanted-gates",        "level-014-staircase",
    "level-015-ring-bumper",          "level-016-zigzag",
    "level-017-snail",                "level-018-split-ring",
    "level-019-dropper-zigzag",       "level-020-snail-and-shelves",
    "level-021-two-ledges",           "level-022-rings-and-chambers",
    "level-023-wide-cups",            "level-024-ring-field",
    "level-025-snail-chute",          "level-026-conveyor-across",
    "level-027-compass",              "level-028-three-ledges",
    "level-029-two-snails",           "level-030-open-shelves",
    "level-031-quiet-funnels",        "level-032-long-staircase",
    "level-033-belt-and-chambers",    "level-034-chamber-cascade",
    "level-035-two-droppers-one-chute", "level-036-droppers-zigzag",
    "level-037-conveyor-relay",       "level-038-three-droppers",
    "level-039-pouring-chambers",     "level-040-grand-finale",
};

TEST(LevelOrderTest, TheShippedLevelsKeepTheirIndices) {
    std::vector<std::string> tutorials, levels;
    for (const fs::path& file : LevelLibrary::ListFiles(fs::path(TAVIMO_CONTENT_DIR) / "levels")) {
        const std::string name = LevelFile::Load(file).name;
        // Tutorials go to a list of their own, so they never shift the index of a regular level.
        EXPECT_EQ(name, file.stem().string()) << file;
        (LevelLibrary::IsTutorial(file) ? tutorials : levels).push_back(name);
    }
    EXPECT_EQ(tutorials, kTutorials);
    // Stops the test when levels are missing, since the loop below would otherwise read past the
    // end of `levels`.
    ASSERT_GE(levels.size(), kFirstLevels.size());
    for (std::size_t index = 0; index < kFirstLevels.size(); ++index) {
        EXPECT_EQ(levels[index], kFirstLevels[index]) << "at level index " << index;
    }
}

}  // namespace
}  // namespace tavimo
