/*
 * Checks how LevelLibrary turns a folder of level files into level roots: which file names count,
 * how tutorials are kept apart from regular levels, and what becomes of a file that cannot be
 * used. The fixture tests fill the temporary folder `dir`, or point at another path, call Load
 * with the inherited `assets`, and read back TutorialRoots, LevelRoots and Refused. A fault is
 * expected to cost only the file that has it: that file turns up in Refused with its path and
 * reason, and the rest still load.
 */
#include "Scripts/Game/LevelFiles/LevelLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "Scripts/Game/LevelSetup/Level.h"
#include "tests/game/levelfiles/LevelFolderTest.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;

class LevelLibraryTest : public test::LevelFolderTest {
protected:
    // Comparing the whole list checks count, order and names at once. A root without a Level
    // component gets a "?" after its name, so "minimal?" fails the comparison and shows which root
    // is wrong.
    static std::vector<std::string> Names(const std::vector<engine::Ref<engine::GameObject>>& roots) {
        std::vector<std::string> names;
        for (const auto& root : roots) names.push_back(root->GetName() + (root->GetComponent<Level>() ? "" : "?"));
        return names;
    }
};

// The files are created out of order, so creation order cannot pass for file name order. The two
// fixtures are each used twice, which works only because CopyNamed gives every copy a level name
// of its own; a repeated name would be refused.
TEST_F(LevelLibraryTest, SplitsTutorialsFromLevelsInFileNameOrder) {
    CopyNamed("valid/full.json", "level-002-b.json");
    CopyNamed("valid/minimal.json", "tutorial-2-b.json");
    CopyNamed("valid/full.json", "tutorial-1-a.json");
    CopyNamed("valid/minimal.json", "level-001-a.json");
    // Skipped by its name alone: it must appear neither among the roots nor in Refused.
    test::TempDir::WriteText(dir.Path() / "notes.txt", "not a level");
    const LevelLibrary library = LevelLibrary::Load(dir.Path(), assets);
    EXPECT_EQ(Names(library.TutorialRoots()), (std::vector<std::string>{"tutorial-1-a", "tutorial-2-b"}));
    EXPECT_EQ(Names(library.LevelRoots()), (std::vector<std::string>{"level-001-a", "level-002-b"}));
    EXPECT_TRUE(library.Refused().empty());
}

TEST_F(LevelLibraryTest, ASolutionScriptBesideALevelIsNoLevel) {
    Copy("valid/minimal.json", "level-001-a.json");
    test::TempDir::WriteText(dir.Path() / "level-001-a.solution.json", R"([{"tap_pin": "P1"}])");
    // This script has no level beside it and must still not be taken for a tutorial.
    test::TempDir::WriteText(dir.Path() / "tutorial-1-a.solution.json", "[]");
    EXPECT_EQ(LevelLibrary::ListFiles(dir.Path()), (std::vector<fs::path>{dir.Path() / "level-001-a.json"}));
    const LevelLibrary library = LevelLibrary::Load(dir.Path(), assets);
    EXPECT_TRUE(library.TutorialRoots().empty());
    // Copy leaves the level name inside the file as it was, so the root is called "minimal" and
    // not "level-001-a".
    EXPECT_EQ(Names(library.LevelRoots()), (std::vector<std::string>{"minimal"}));
    EXPECT_TRUE(library.Refused().empty());
}

TEST(LevelLibraryFileNameTest, OnlyLevelFilesCount) {
    // The ending decides, and the dot before "solution" is part of it: "solution.json" is a level,
    // ".solution.json" is not. A ".json" in the middle of a name does not count.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"level-001-a.json", true},           {"tutorial-1-pull.json", true},
        {"level-001-a.solution.json", false}, {".solution.json", false},
        {"solution.json", true},              {"level-001-a.solution.json.txt", false},
        {"notes.txt", false},                 {"level-001-a.json.solution", false},
    };
    for (const auto& [name, isLevel] : cases) EXPECT_EQ(LevelLibrary::IsLevelFileName(name), isLevel) << name;
}

TEST_F(LevelLibraryTest, ADamagedFileIsLeftOutWithItsMessage) {
    Copy("valid/minimal.json", "level-001-a.json");
    // The broken file sits between two good ones, so the test also shows that loading goes on
    // after it.
    Copy("broken/total-not-triples.json", "level-002-broken.json");
    Copy("valid/full.json", "level-003-c.json");
    const LevelLibrary library = LevelLibrary::Load(dir.Path(), assets);
    EXPECT_EQ(Names(library.LevelRoots()), (std::vector<std::string>{"minimal", "full"}));
    // ASSERT rather than EXPECT, because the next lines index element 0.
    ASSERT_EQ(library.Refused().size(), 1u);
    EXPECT_EQ(library.Refused()[0].FileName(), (dir.Path() / "level-002-broken.json").string());
    EXPECT_NE(std::string(library.Refused()[0].what()).find("not a multiple of 3"), std::string::npos);
}

// A number the parser cannot hold used to stop the whole game from starting.
TEST_F(LevelLibraryTest, AFileWithAHugeNumberIsLeftOutAndTheRestLoads) {
    Copy("valid/minimal.json", "level-001-a.json");
    std::string text = test::TempDir::ReadText(test::LevelFilePath("valid/full.json"));
    // The 10 characters replaced are exactly `"seeds": [`, so the list keeps its old seeds behind
    // the new one. A double ends near 1.8e308, which 1e400 exceeds. If the fixture were laid out
    // differently, find would return npos and replace would throw, so the test cannot pass on
    // unchanged text.
    text.replace(text.find("\"seeds\": ["), 10, "\"seeds\": [1e400, ");
    test::TempDir::WriteText(dir.Path() / "level-002-huge.json", text);
    const LevelLibrary library = LevelLibrary::Load(dir.Path(), assets);
    EXPECT_EQ(Names(library.LevelRoots()), (std::vector<std::string>{"minimal"}));
    ASSERT_EQ(library.Refused().size(), 1u);
    EXPECT_EQ(library.Refused()[0].FileName(), (dir.Path() / "level-002-huge.json").string());
    EXPECT_NE(std::string(library.Refused()[0].what()).find("1e400 is beyond the range"), std::string::npos);
}

// The autoplay tells levels apart by name: two of one name once ended a play-through early,
// and successfully. Of the two, the later in play order is left out, naming the other.
TEST_F(LevelLibraryTest, OfTwoLevelsWithOneNameTheLaterInPlayOrderIsLeftOut) {
    Copy("valid/minimal.json", "level-001-a.json");
    Copy("valid/full.json", "level-002-b.json");
    // Sorted by plain file name, level-001-a would come before tutorial-1-a and keep the name; the
    // tutorial wins because tutorials are played first.
    Copy("valid/minimal.json", "tutorial-1-a.json");
    const LevelLibrary library = LevelLibrary::Load(dir.Path(), assets);
    EXPECT_EQ(Names(library.TutorialRoots()), (std::vector<std::string>{"minimal"}));
    EXPECT_EQ(Names(library.LevelRoots()), (std::vector<std::string>{"full"}));
    ASSERT_EQ(library.Refused().size(), 1u);
    const LevelFileError& refused = library.Refused()[0];
    EXPECT_EQ(refused.FileName(), (dir.Path() / "level-001-a.json").string());
    EXPECT_EQ(refused.JsonPath(), "/name");
    EXPECT_NE(refused.Reason().find("the level name 'minimal' is already used by " +
                                    (dir.Path() / "tutorial-1-a.json").string()),
              std::string::npos)
        << refused.what();
}

// A missing folder is reported as a refusal and not thrown, which tells it apart from a folder
// that merely holds no levels.
TEST_F(LevelLibraryTest, AMissingFolderIsRefused) {
    const LevelLibrary library = LevelLibrary::Load(dir.Path() / "nowhere", assets);
    EXPECT_TRUE(library.LevelRoots().empty());
    ASSERT_EQ(library.Refused().size(), 1u);
    EXPECT_EQ(library.Refused()[0].Reason(), "no such folder of levels");
}

TEST_F(LevelLibraryTest, TheShippedLevelsAllLoad) {
    const LevelLibrary library = LevelLibrary::Load(TAVIMO_SHIPPED_LEVELS, assets);
    // One failure for each refused file, so a single run lists all the faults.
    for (const LevelFileError& e : library.Refused()) ADD_FAILURE() << e.what();
    // The tutorial count is exact and must be changed here when a tutorial is added or removed;
    // regular levels have only a lower bound.
    EXPECT_EQ(library.TutorialRoots().size(), 3u);
    EXPECT_GE(library.LevelRoots().size(), 40u);  // the game ships forty regular levels or more
}

}  // namespace
}  // namespace tavimo
