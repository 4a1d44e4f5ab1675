/*
 * Loads deals files, the lists of seeds and winning scripts that sit beside a level, and checks
 * both what is refused and what is read back. Each test copies a shipped level into a temporary
 * folder, writes the deals text where LevelDealsFile::PathOf puts it for that copy, then loads the
 * level first, because the deals loader is handed its data. The refused files are rows of a table,
 * compared by file name, JSON path and part of the reason.
 */
#include "Scripts/Game/LevelFiles/LevelDealsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "Scripts/Game/LevelFiles/LevelData.h"
#include "Scripts/Game/LevelFiles/LevelFile.h"
#include "Scripts/Game/LevelFiles/LevelFileError.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;

// A level whose droppers draw from five types (its first-pass seed is 91), and one without
// droppers, whose every seed deals the same board.
const fs::path kDropperLevel = fs::path(TAVIMO_CONTENT_DIR) / "levels/level-009-five-colours.json";
const fs::path kPlainLevel = fs::path(TAVIMO_CONTENT_DIR) / "levels/level-001-cup-over-funnel.json";

// JSON text, spliced into the cases without quotes, so a script stands in the file as a nested
// array and not as a string.
const std::string kScript = R"([{"tap_pin": "P1", "t": 1.5}])";

struct BadDeals {
    const char* what;
    fs::path level;
    std::string text;
    // Empty when the fault belongs to the file as a whole and not to one entry.
    std::string jsonPath;
    std::string reason;  // a part of the reason given
};

class LevelDealsFileTest : public ::testing::TestWithParam<BadDeals> {
protected:
    // The level copied into a folder of its own, with `deals` beside it.
    fs::path Beside(const fs::path& level, const std::string& deals) const {
        const fs::path copy = dir.Path() / level.filename();
        fs::copy_file(level, copy);
        test::TempDir::WriteText(LevelDealsFile::PathOf(copy), deals);
        return copy;
    }

    // GoogleTest builds a new fixture for each case, so copy_file, which fails on an existing
    // target, finds the folder empty.
    test::TempDir dir;
};

TEST_P(LevelDealsFileTest, IsRefusedWithTheFileThePlaceAndTheReason) {
    const BadDeals& c = GetParam();
    const fs::path level = Beside(c.level, c.text);
    // Loaded outside the try: the level loader throws the same error type, and a fault in the
    // level must not pass for a refused deals file.
    const LevelData data = LevelFile::Load(level);
    try {
        LevelDealsFile::Load(level, &data);
        FAIL() << c.what << " was taken";
    } catch (const LevelFileError& e) {
        EXPECT_EQ(e.FileName(), LevelDealsFile::PathOf(level).string());
        // Stops here on an empty list, since front() below needs an element.
        ASSERT_FALSE(e.Problems().empty());
        EXPECT_EQ(e.Problems().front().jsonPath, c.jsonPath) << e.what();
        EXPECT_NE(e.Problems().front().reason.find(c.reason), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelDealsFileTest,
    ::testing::Values(
        BadDeals{"NotJson", kDropperLevel, R"([{"seed": 90, "script": )", "", "not valid JSON"},
        BadDeals{"SeedTwice", kDropperLevel,
                 R"([{"seed": 90, "script": )" + kScript + R"(}, {"seed": 90, "script": )" + kScript + "}]", "/1/seed",
                 "seed 90 is given twice"},
        BadDeals{"FirstPassSeed", kDropperLevel, R"([{"seed": 91, "script": )" + kScript + "}]", "/0/seed",
                 "seed 91 is a first-pass seed"},
        BadDeals{"EmptyScript", kDropperLevel, R"([{"seed": 90, "script": []}])", "/0/script",
                 "a winning script needs at least one action"},
        BadDeals{"SeedNeverMatters", kPlainLevel, R"([{"seed": 90, "script": )" + kScript + "}]", "",
                 "deals the same board with every seed"}),
    [](const ::testing::TestParamInfo<BadDeals>& info) { return std::string(info.param.what); });

TEST(LevelDealsFileGoodTest, AGoodFileGivesEachSeedItsScript) {
    const test::TempDir dir;
    const fs::path level = dir.Path() / kDropperLevel.filename();
    fs::copy_file(kDropperLevel, level);
    test::TempDir::WriteText(LevelDealsFile::PathOf(level),
                             R"([{"seed": 90, "script": )" + kScript + R"(}, {"seed": 130, "script": )" + kScript + "}]");
    const LevelData data = LevelFile::Load(level);
    const std::vector<ProvenDeal> deals = LevelDealsFile::Load(level, &data);
    ASSERT_EQ(deals.size(), 2u);
    EXPECT_EQ(deals[0].seed, 90);
    EXPECT_EQ(deals[1].seed, 130);
    // Compared as parsed JSON, so a script stored with other spacing still matches.
    EXPECT_EQ(nlohmann::json::parse(deals[1].script), nlohmann::json::parse(kScript));
}

}  // namespace
}  // namespace tavimo
