#include "Scripts/Game/LevelFiles/LevelIndex.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Scripts/Game/LevelFiles/LevelLibrary.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "app/scene/GameContent.h"
#include "tests/game/levelfiles/LevelFolderTest.h"

namespace tavimo {
namespace {

class LevelIndexTest : public test::LevelFolderTest {
protected:
    LevelLibrary Load(const LevelIndex* index = nullptr) const { return LevelLibrary::Load(dir.Path(), assets, index); }
    LevelIndex IndexNow() const { return LevelIndex::Of(Load(), dir.Path()); }
    // The names of the templates the lists stand for, each built as when it is played.
    static std::vector<std::string> PlayedNames(const LevelLibrary& library) {
        std::vector<std::string> names;
        for (const auto& root : library.LevelRoots()) {
            const engine::GameObject* played = library.Realise(*root);
            names.push_back(played ? played->GetName() + (played->GetComponent<Level>() ? "" : "?") : "(none)");
        }
        return names;
    }
};

TEST_F(LevelIndexTest, AnIndexedFolderDealsTheSameLevelsAndBuildsEachOnlyWhenPlayed) {
    Copy("valid/minimal.json", "level-001-a.json");
    Copy("broken/total-not-triples.json", "level-002-broken.json");
    Copy("valid/full.json", "level-003-c.json");
    CopyNamed("valid/full.json", "tutorial-1-a.json");
    const LevelIndex index = IndexNow();
    const LevelLibrary lazy = Load(&index);

    // Nothing is parsed before play: the lists hold empty stand-ins of the right names.
    for (const auto& root : lazy.LevelRoots()) EXPECT_EQ(root->GetComponent<Level>(), nullptr) << root->GetName();
    EXPECT_EQ(PlayedNames(lazy), PlayedNames(Load()));
    EXPECT_EQ(PlayedNames(lazy), (std::vector<std::string>{"minimal", "full"}));
    EXPECT_EQ(lazy.TutorialRoots().size(), 1u);
    // The broken file is checked in full, so it is refused with the message it always had.
    ASSERT_EQ(lazy.Refused().size(), 1u);
    EXPECT_EQ(lazy.Refused()[0].FileName(), (dir.Path() / "level-002-broken.json").string());
    EXPECT_NE(std::string(lazy.Refused()[0].what()).find("not a multiple of 3"), std::string::npos);
    // A level played again is the template built the first time.
    const engine::GameObject& first = *lazy.LevelRoots()[0];
    EXPECT_EQ(lazy.Realise(first), lazy.Realise(first));
}

// A level the index vouches for still claims its name: of two with one name, the later in
// play order is left out, indexed or not.
TEST_F(LevelIndexTest, AnIndexedLevelKeepsItsNameFromALaterOne) {
    Copy("valid/full.json", "level-001-a.json");
    Copy("valid/full.json", "level-002-b.json");
    const LevelIndex index = IndexNow();
    const LevelLibrary lazy = Load(&index);
    EXPECT_EQ(PlayedNames(lazy), (std::vector<std::string>{"full"}));
    ASSERT_EQ(lazy.Refused().size(), 1u);
    EXPECT_EQ(lazy.Refused()[0].FileName(), (dir.Path() / "level-002-b.json").string());
    EXPECT_NE(std::string(lazy.Refused()[0].what()).find("already used"), std::string::npos);
}

TEST_F(LevelIndexTest, AFileChangedSinceItWasIndexedIsCheckedInFullAtStartUp) {
    Copy("valid/minimal.json", "level-001-a.json");
    Copy("valid/full.json", "level-002-b.json");
    const LevelIndex index = IndexNow();
    Copy("broken/total-not-triples.json", "level-001-a.json");
    Copy("valid/minimal.json", "level-002-b.json");
    const LevelLibrary library = Load(&index);
    ASSERT_EQ(library.Refused().size(), 1u);
    EXPECT_EQ(library.Refused()[0].FileName(), (dir.Path() / "level-001-a.json").string());
    ASSERT_EQ(library.LevelRoots().size(), 1u);
    // Built at once, under the name its new content gives, not the index's.
    EXPECT_NE(library.LevelRoots()[0]->GetComponent<Level>(), nullptr);
    EXPECT_EQ(library.LevelRoots()[0]->GetName(), "minimal");
}

TEST_F(LevelIndexTest, ALevelThatBreaksAfterStartUpIsLeftOutWhenPlayedAndNamed) {
    Copy("valid/minimal.json", "level-001-a.json");
    const LevelIndex index = IndexNow();
    const LevelLibrary library = Load(&index);
    Copy("broken/total-not-triples.json", "level-001-a.json");
    EXPECT_EQ(library.Realise(*library.LevelRoots()[0]), nullptr);
    ASSERT_EQ(library.Refused().size(), 1u);
    EXPECT_EQ(library.Refused()[0].FileName(), (dir.Path() / "level-001-a.json").string());
}

TEST_F(LevelIndexTest, TheDealsBesideALevelAreCountedInItsHash) {
    Copy("valid/minimal.json", "level-001-a.json");
    const std::string alone = LevelIndex::HashOf(dir.Path() / "level-001-a.json");
    test::TempDir::WriteText(dir.Path() / "level-001-a.deals.json", "[]");
    const std::string withDeals = LevelIndex::HashOf(dir.Path() / "level-001-a.json");
    test::TempDir::WriteText(dir.Path() / "level-001-a.deals.json", "[ ]");
    EXPECT_NE(alone, withDeals);
    EXPECT_NE(withDeals, LevelIndex::HashOf(dir.Path() / "level-001-a.json"));
    EXPECT_EQ(LevelIndex::HashOf(dir.Path() / "missing.json"), "");
}

TEST_F(LevelIndexTest, AnIndexReadsBackAsItWasWritten) {
    Copy("valid/minimal.json", "level-001-a.json");
    Copy("broken/total-not-triples.json", "level-002-broken.json");
    const LevelIndex index = IndexNow();
    index.Write(dir.Path() / "levels.index");
    const std::optional<LevelIndex> read = LevelIndex::Read(dir.Path() / "levels.index");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Entries(), index.Entries());
    ASSERT_EQ(index.Entries().size(), 2u);
    EXPECT_EQ(index.Entries()[1], (LevelIndex::Entry{"level-002-broken.json", 1, index.Entries()[1].hash, false, ""}));
}

// An index that is not wholly ours is no index: every file is then checked in full.
TEST_F(LevelIndexTest, ADamagedIndexIsIgnored) {
    const std::string header = "tavimo level index 1\n";
    const std::string good = "0123456789abcdef\tok\t0\tlevel-001-a.json\tminimal\n";
    const std::vector<std::string> damaged = {
        "",
        "tavimo level index 2\n" + good,
        header + "0123456789abcde\tok\t0\tlevel-001-a.json\tminimal\n",   // short hash
        header + "0123456789abcdef\tmaybe\t0\tlevel-001-a.json\tminimal\n",
        header + "0123456789abcdef\tok\tx\tlevel-001-a.json\tminimal\n",
        header + "0123456789abcdef\tok\t-1\tlevel-001-a.json\tminimal\n",
        header + "0123456789abcdef\tok\t0\tlevel-001-a.json\n",            // playable, no name
        header + "0123456789abcdef\tok\t0\t\tminimal\n",                    // no file
        header + good + "truncated",
    };
    for (const std::string& text : damaged) {
        test::TempDir::WriteText(dir.Path() / "levels.index", text);
        EXPECT_FALSE(LevelIndex::Read(dir.Path() / "levels.index")) << text;
    }
    test::TempDir::WriteText(dir.Path() / "levels.index", header + good);
    EXPECT_TRUE(LevelIndex::Read(dir.Path() / "levels.index"));
    EXPECT_FALSE(LevelIndex::Read(dir.Path() / "nowhere.index"));
}

// The build's index is what a full check of the shipped levels finds now.
TEST_F(LevelIndexTest, TheBuildsIndexIsCurrent) {
    const std::optional<LevelIndex> built = LevelIndex::Read(GameContent::DefaultIndex());
    ASSERT_TRUE(built) << GameContent::DefaultIndex();
    const LevelIndex now = LevelIndex::Of(LevelLibrary::Load(TAVIMO_SHIPPED_LEVELS, assets), TAVIMO_SHIPPED_LEVELS);
    EXPECT_EQ(built->Entries(), now.Entries());
}

}  // namespace
}  // namespace tavimo
