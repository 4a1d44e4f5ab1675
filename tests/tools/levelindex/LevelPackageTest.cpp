#include "tools/levelindex/LevelPackage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Scripts/Game/LevelFiles/LevelDealsFile.h"
#include "Scripts/Game/LevelFiles/LevelFile.h"
#include "Scripts/Game/LevelFiles/LevelFileError.h"
#include "Scripts/Game/LevelFiles/LevelLibrary.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

const fs::path kShipped = TAVIMO_SHIPPED_LEVEL_DIR;
const fs::path kFirstTutorial = kShipped / "tutorial-1-pull.json";

// The browser plays what the desktop plays: every shipped level's bake, made at load from
// its compact copy, is its stored bake to the bit.
TEST(LevelPackageTest, EveryShippedLevelBakesAtLoadToItsStoredBits) {
    int levels = 0;
    for (const fs::path& file : LevelLibrary::ListFiles(kShipped)) {
        const std::string text = LevelFile::ReadText(file);
        const LevelData stored = LevelFile::Parse(text, file.string());
        const std::string compact = LevelPackage::CompactText(text, file.string());
        const LevelData loaded = LevelFile::Parse(compact, file.string());
        EXPECT_TRUE(loaded.bakeAtLoad) << file;
        EXPECT_EQ(loaded.baked.size(), stored.tracks.size()) << file;
        const auto difference = LevelPackage::BitDifference(stored, loaded);
        EXPECT_FALSE(difference) << file << ": " << difference.value_or("");
        EXPECT_EQ(compact.find("\"mesh\""), std::string::npos) << file;
        EXPECT_LT(compact.size() * 5, text.size()) << file;
        ++levels;
    }
    EXPECT_GT(levels, 0);
}

// A stored bake a hand nudged within the loader's tolerance still loads, but a package
// made of it would play other bits: packaging refuses it, naming the file and the place.
TEST(LevelPackageTest, RefusesAFileWhoseBakeAtLoadWouldDiffer) {
    std::string text = LevelFile::ReadText(kFirstTutorial);
    const std::string vertex = "\"vertices\": [\n";
    const std::size_t at = text.find(vertex);
    ASSERT_NE(at, std::string::npos);
    const std::size_t number = text.find_first_of("-0123456789", at + vertex.size());
    const std::size_t end = text.find_first_of(",]", number);
    const double value = std::stod(text.substr(number, end - number));
    text.replace(number, end - number, std::to_string(value + 1e-4));
    ASSERT_NO_THROW(LevelFile::Parse(text, "nudged.json"));
    try {
        LevelPackage::CompactText(text, "nudged.json");
        FAIL() << "packaged";
    } catch (const LevelFileError& e) {
        EXPECT_EQ(e.FileName(), "nudged.json");
        EXPECT_NE(e.Reason().find("mesh/vertices/0 differs"), std::string::npos) << e.what();
    }
}

// What the package folder holds: compact levels, their deals files as they are, a broken
// level as it is (so the game names its own fault), nothing else, and nothing left over
// from an earlier package.
TEST(LevelPackageTest, WritesCompactLevelsAndTheirDealsOnly) {
    TempDir dir;
    const fs::path from = dir.Path() / "from";
    const fs::path into = dir.Path() / "into";
    fs::create_directories(from);
    fs::create_directories(into);
    const std::string level = LevelFile::ReadText(kFirstTutorial);
    TempDir::WriteText(from / "level-001-a.json", level);
    TempDir::WriteText(from / "level-001-a.solution.json", "[]");
    TempDir::WriteText(from / "level-001-a.deals.json", "[]\n");
    TempDir::WriteText(from / "level-002-broken.json", "{\"format\": 1");
    TempDir::WriteText(from / "notes.md", "notes");
    TempDir::WriteText(into / "level-000-gone.json", level);

    EXPECT_EQ(LevelPackage::Write(from, into), 3);

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(into)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"level-001-a.deals.json", "level-001-a.json", "level-002-broken.json"}));
    EXPECT_EQ(TempDir::ReadText(into / "level-001-a.json"), LevelPackage::CompactText(level, "x"));
    EXPECT_EQ(TempDir::ReadText(into / "level-001-a.deals.json"), "[]\n");
    EXPECT_EQ(TempDir::ReadText(into / "level-002-broken.json"), "{\"format\": 1");
}

}  // namespace
}  // namespace tavimo
