/*
 * Runs level files through the loader from text to finished data: broken fixtures must each be
 * refused with an exact place and reason, valid ones must give every authored value, and a bake
 * made at load must equal the stored one. LevelFile::Load and Parse report faults by throwing
 * LevelFileError, while LevelFile::Check and LevelValidator::Validate return them as a list, which
 * the tests of several faults use. Below them, StrictJsonParser is tested alone for repeated keys,
 * and LevelValidator for its ball counts and the board's edge.
 */
#include "Scripts/Game/LevelFiles/LevelFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelValidator.h"
#include "Scripts/Game/LevelFiles/StrictJsonParser.h"
#include "tests/support/CaseName.h"
#include "tests/game/levelfiles/LevelFilePaths.h"
#include "tools/levelindex/LevelPackage.h"

namespace tavimo {
namespace {

using test::LevelFilePath;

// --- Every fault the loader refuses, each in a fixture of its own ---

struct BrokenCase {
    const char* file;
    // A JSON Pointer, with array places counted from 0; empty when the fault belongs to the whole
    // file.
    const char* path;
    const char* fragment;
};

// GoogleTest finds this by argument lookup and names a failing case by its file, where it would
// otherwise print the struct's raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.file; }

class BrokenLevelTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevelTest, RefusedWithItsPathAndReason) {
    const BrokenCase& c = GetParam();
    const std::string file = LevelFilePath(std::string("broken/") + c.file);
    try {
        LevelFile::Load(file);
        FAIL() << file << " loaded";
    } catch (const LevelFileError& e) {
        EXPECT_EQ(e.FileName(), file);
        // Exactly one: a fixture holds a single fault, and that fault must not set off follow-on
        // reports from other checks.
        ASSERT_EQ(e.Problems().size(), 1u) << e.what();
        EXPECT_EQ(e.JsonPath(), c.path) << e.what();
        EXPECT_NE(e.Reason().find(c.fragment), std::string::npos) << e.what();
        // The message is "file:path: reason", or "file: reason" without a path, so that no empty
        // place shows between two colons.
        const std::string where = std::string(c.path).empty() ? file + ": " : file + ":" + c.path + ": ";
        EXPECT_EQ(std::string(e.what()), where + e.Reason());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenLevelTest,
    ::testing::Values(
        // the file as JSON
        BrokenCase{"syntax-error.json", "", "not valid JSON"},
        BrokenCase{"not-object.json", "", "expected a level file (an object), found an array"},
        BrokenCase{"duplicate-key.json", "/balls/0/type", "given twice"},
        // the schema
        BrokenCase{"format-version.json", "/format", "format 1, not 2"},
        BrokenCase{"missing-top-key.json", "/settings", "missing"},
        BrokenCase{"unknown-key.json", "/pins/0/hitn", "unknown key 'hitn'"},
        BrokenCase{"missing-key.json", "/balls/0/type", "missing"},
        BrokenCase{"wrong-kind.json", "/balls/0/position", "expected a point [x, y]"},
        BrokenCase{"ball-type-range.json", "/balls/0/type", "from 0 to 7, found 8"},
        BrokenCase{"width-name.json", "/tracks/0/width", "\"Middle\", \"Left\" or \"Right\""},
        BrokenCase{"ramp-direction.json", "/tracks/0/ramp/direction", "\"Forward\" or \"Reverse\""},
        BrokenCase{"path-kind.json", "/tracks/0/path", "either \"points\""},
        BrokenCase{"short-polyline.json", "/tracks/0/path/points", "at least 2 points"},
        BrokenCase{"spacing-range.json", "/tracks/0/path/spacing", "from 0.01 to 1"},
        BrokenCase{"pin-length.json", "/pins/0/length", "from 0.1 to 40, found 0"},
        BrokenCase{"hint-kind.json", "/pins/0/hint", "expected true, false or a hint rank from 1, found \"first\""},
        BrokenCase{"far-point.json", "/tracks/0/path/points/1", "far off the board"},
        // names and references
        BrokenCase{"duplicate-name.json", "/balls/1/name", "'B1' is already used by /balls/0"},
        BrokenCase{"duplicate-name-across-kinds.json", "/pins/0/name", "'B2' is already used by /balls/1"},
        BrokenCase{"group-unknown-ball.json", "/groups/0/balls/3", "no ball is named 'B9'"},
        BrokenCase{"ball-in-two-groups.json", "/groups/1/balls/0", "ball 'B3' is already listed by group 'G1'"},
        BrokenCase{"ball-in-no-group.json", "/balls/2", "ball 'B3' is listed by no group"},
        BrokenCase{"pin-unknown-dropper.json", "/pins/0/dropper", "no dropper is named 'D9'"},
        BrokenCase{"dropper-unheld.json", "/droppers/0", "no pin holds dropper 'D1'"},
        BrokenCase{"hint-rank-twice.json", "/pins/1/hint", "hint rank 1 is already given to pin 'P1'"},
        // the board
        BrokenCase{"ball-off-board.json", "/balls/0/position", "outside the board"},
        BrokenCase{"dropper-off-board.json", "/droppers/0/position", "releases balls outside the board"},
        BrokenCase{"degenerate-path.json", "/tracks/0/path", "at least two different points"},
        // what every screen shows
        BrokenCase{"hint-hand-off-screen.json", "/pins/0/hint",
                   "pin 'P1': its hint hand, pressed at the pin's end, reaches 0.19 past the screen's right side on a "
                   "9:22 screen (|x| <= 5.40, -9.22 <= y <= 9.15); move the pin inwards or shorten it"},
        BrokenCase{"pin-touches-no-track.json", "/pins/0/position",
                   "pin 'P1' touches no track, so it holds nothing back: its bar comes no closer than 2.92 to a track "
                   "(track 'Floor'; at most 0.15 counts as touching)"},
        BrokenCase{"ball-in-wall.json", "/balls/0/position",
                   "ball 'B1' sits inside track 'Floor': its centre is 0.10 from the track's collider, less than its "
                   "radius 0.25"},
        // settings and the deal
        BrokenCase{"no-seeds.json", "/settings/seeds", "at least one seed"},
        BrokenCase{"no-fill-up-types.json", "/settings/ballTypes", "the deal must add 1 triple"},
        BrokenCase{"total-not-triples.json", "",
                   "holds 4 balls (3 placed, 1 from droppers), which is not a multiple of 3"},
        BrokenCase{"placed-exceed-total.json", "", "need 6 balls to come out in whole triples, but the level holds 3"},
        // the bake
        BrokenCase{"not-baked.json", "/tracks/0", "not baked"},
        BrokenCase{"stale-bake.json", "/baked/Floor/inputHash", "the bake is stale"},
        BrokenCase{"bake-unknown-track.json", "/baked/Ghost", "no track is named 'Ghost'"},
        BrokenCase{"bake-bad-index.json", "/baked/Floor/mesh/triangles/0/0", "vertex 999 does not exist"},
        BrokenCase{"bake-collider-count.json", "/baked/Floor/colliders", "expected 1 collider line(s), found 2"},
        BrokenCase{"bake-vertex-counts.json", "/baked/Floor/mesh", "differ in count"},
        BrokenCase{"baked-other-word.json", "/baked", "expected an object of baked tracks by name, or \"at load\", found \"later\""}),
    test::CaseNames([](const BrokenCase& c) { return std::string(c.file); }));

// --- Files that load ---

class ValidLevelTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ValidLevelTest, LoadsWithoutFaults) {
    const LevelData level = LevelFile::Load(LevelFilePath(std::string("valid/") + GetParam()));
    EXPECT_FALSE(level.name.empty());
    // Every track needs its own bake, so the two counts must agree.
    EXPECT_EQ(level.baked.size(), level.tracks.size());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ValidLevelTest, ::testing::Values("minimal.json", "full.json"),
    test::CaseNames([](const char* file) { return std::string(file); }));

// The expected floats, such as -1.25 and 0.75, are exact in binary, which is why plain equality is
// enough here.
TEST(LevelFileTest, ReadsEveryAuthoredValue) {
    const LevelData level = LevelFile::Load(LevelFilePath("valid/full.json"));
    EXPECT_EQ(level.settings.ballTypes, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(level.settings.seeds, (std::vector<std::int32_t>{5, 9}));
    EXPECT_EQ(level.settings.slots, 6);
    EXPECT_EQ(level.settings.firstTimeSlots, 4);
    // Must stop the test on a wrong count, as the tracks are indexed up to 2 below.
    ASSERT_EQ(level.tracks.size(), 3u);
    const TrackData& slide = level.tracks[1];
    EXPECT_EQ(slide.path.curve, engine::PathCurve::Bezier);
    EXPECT_EQ(slide.path.anchors[1].inHandle, glm::vec3(-1.0f, 0.5f, 0.0f));
    EXPECT_EQ(slide.spacing, 0.5f);
    // Guards the dereferences of the optional ramp that follow.
    ASSERT_TRUE(slide.ramp.has_value());
    EXPECT_EQ(slide.ramp->direction, LevelElementSlideRamp::SlideDir::Reverse);
    EXPECT_EQ(slide.ramp->force, 2.0f);
    EXPECT_TRUE(level.tracks[2].path.closed);
    EXPECT_EQ(level.tracks[2].width, LevelMeshCreator::ExtrudeWidthType::Left);
    EXPECT_EQ(level.tracks[0].width, LevelMeshCreator::ExtrudeWidthType::Right);
    EXPECT_TRUE(level.tracks[0].otherSideCollider);
    EXPECT_EQ(level.balls[3].position, glm::vec2(-1.25f, 0.75f));
    EXPECT_EQ(level.droppers[1].spawnOnStart, true);
    EXPECT_EQ(level.pins[0].dropper, "D1");
    EXPECT_EQ(level.pins[1].dropper, "");  // null: holds none
    EXPECT_EQ(level.pins[2].angle, -45.0f);
    EXPECT_TRUE(level.pins[0].hint);
    // Ranks written in a file start at 1, which leaves 0 to mean a hint without a rank.
    EXPECT_EQ(level.pins[0].hintRank, 0);
    EXPECT_TRUE(level.pins[2].hint);
    EXPECT_EQ(level.pins[2].hintRank, 1);
}

// A file that leaves its bake to the loader plays the bake a stored one reads back as, to
// the bit, on the fixtures' curves, closed paths and other-side colliders alike.
TEST_P(ValidLevelTest, BakedAtLoadAsItsStoredBakeReadsBack) {
    const std::string file = LevelFilePath(std::string("valid/") + GetParam());
    const LevelData stored = LevelFile::Load(file);
    std::vector<LevelFileProblem> problems;
    // Dereferenced unchecked: Load above has already accepted the same file, and would have thrown
    // on text that does not parse.
    LevelJson doc = *StrictJsonParser::Parse(LevelFile::ReadText(file), problems);
    // The words replace the whole object of stored bakes, so nothing of it can reach the second
    // load.
    doc["baked"] = "at load";
    const LevelData loaded = LevelFile::Parse(doc.dump(), file);
    EXPECT_EQ(loaded.baked.size(), loaded.tracks.size());
    // Empty when the two levels agree; otherwise it holds a description, printed below on failure.
    const auto difference = LevelPackage::BitDifference(stored, loaded);
    EXPECT_FALSE(difference) << difference.value_or("");
}

// --- Faults found in one pass ---

const char* kTwoSchemaFaults = R"({
  "format": 1, "name": "x",
  "settings": {"ballTypes": [0], "seeds": [1]},
  "balls": [{"name": "B1", "position": [0, 0], "type": -1}, {"name": "B2", "position": [0, 0], "type": 0, "size": 1}]
})";

// The type -1 lies below the range and "size" is an unknown key. The level also holds only 2
// balls, not a multiple of 3, yet just two problems are expected: the counting checks add nothing
// while the schema is at fault.
TEST(LevelFileTest, ReportsEverySchemaFaultInFileOrder) {
    const std::vector<LevelFileProblem> problems = LevelFile::Check(kTwoSchemaFaults);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].jsonPath, "/balls/0/type");
    EXPECT_EQ(problems[1].jsonPath, "/balls/1/size");
}

// In a JSON Pointer "~" is written ~0 and "/" is written ~1, so the key a/b~c becomes a~1b~0c.
// Escaping must treat the tilde first, or the one in a fresh ~1 would be escaped again.
TEST(LevelFileTest, KeysWithSlashOrTildeAreEscapedInPaths) {
    const std::vector<LevelFileProblem> problems =
        LevelFile::Check(R"({"format": 1, "name": "x", "settings": {"ballTypes": [], "seeds": [1]}, "a/b~c": 0})");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].jsonPath, "/a~1b~0c");
}

// The empty settings and the key "pegs" would be faults by the rules of format 1, but those rules
// say nothing about a file of format 2, so the version is the only report.
TEST(LevelFileTest, AnotherFormatIsRefusedAloneRatherThanKeyByKey) {
    const std::vector<LevelFileProblem> problems =
        LevelFile::Check(R"({"format": 2, "name": "x", "settings": {}, "pegs": []})");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].jsonPath, "/format");
}

// A file that will not open must come out as the same LevelFileError as a faulty one, so that
// callers need a single catch; another exception type would fail this test.
TEST(LevelFileTest, AFileThatCannotBeReadIsRefusedWithItsName) {
    try {
        LevelFile::Load(LevelFilePath("no-such-level.json"));
        FAIL();
    } catch (const LevelFileError& e) {
        EXPECT_EQ(e.FileName(), LevelFilePath("no-such-level.json"));
        EXPECT_EQ(e.JsonPath(), "");
    }
}

// Read from the root: member a, its element 1, member c, element 1 of that, and there the second
// d. The d under "e" is in another object and does not count.
TEST(StrictJsonParserTest, NamesTheFullPathOfARepeatedKey) {
    std::vector<LevelFileProblem> problems;
    EXPECT_FALSE(
        StrictJsonParser::Parse(R"({"a": [{"b": 1}, {"c": [0, {"d": 1, "d": 2}]}], "e": {"d": 3}})", problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].jsonPath, "/a/1/c/1/d");
}

// Keys are compared within one object only, so neither the sibling objects nor the one nested
// inside the second clash over "d".
TEST(StrictJsonParserTest, TheSameKeyInSeparateObjectsIsFine) {
    std::vector<LevelFileProblem> problems;
    EXPECT_TRUE(StrictJsonParser::Parse(R"([{"d": 1}, {"d": 2, "e": {"d": 3}}])", problems));
    EXPECT_TRUE(problems.empty());
}

// Each repeat is named where it stands, in text order, before a syntax error further on; a
// repeat inside the second value of a repeated key is named by that key.
TEST(StrictJsonParserTest, NamesEveryRepeatedKeyInTextOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> paths;
    };
    // Each giving after the first is one report, so three times "a" yields /a twice. An empty key
    // has the path "/", which differs from "", the whole document. In the last row NaN is not
    // JSON: the repeats read before it are kept, and the syntax error follows them with an empty
    // path.
    const Case kCases[] = {
        {R"({"a": 1, "a": 2, "a": 3, "b": 1, "b": 2})", {"/a", "/a", "/b"}},
        {R"({"a": {"b": 1}, "a": {"c": [1, {"d": 1, "d": 2}]}})", {"/a", "/a/c/1/d"}},
        {R"([{"x": 1, "x": 2}, [0, 1, {"y": [{"z": 1, "z": 2}]}]])", {"/0/x", "/1/2/y/0/z"}},
        {R"({"a/b~c": {"k": 1, "k": 2}})", {"/a~1b~0c/k"}},
        {R"({"": 1, "": 2})", {"/"}},
        {"{\"a\": 1,\n \"a\": 2,\n \"b\": [1, {\"c\": 0, \"c\": 0}, [NaN\n", {"/a", "/b/1/c", ""}},
    };
    for (const Case& c : kCases) {
        std::vector<LevelFileProblem> problems;
        EXPECT_FALSE(StrictJsonParser::Parse(c.text, problems)) << c.text;
        std::vector<std::string> paths;
        // Whole lists are compared below, so a missing, extra or misplaced report fails as well as
        // a wrong path.
        for (const LevelFileProblem& p : problems) paths.push_back(p.jsonPath);
        EXPECT_EQ(paths, c.paths) << c.text;
    }
}

// The document is the one the JSON library itself reads, member order and number kinds too.
TEST(StrictJsonParserTest, ReadsTheDocumentTheLibraryReads) {
    // Picked for the edges of number reading: 18446744073709551615 is the largest unsigned 64-bit
    // value and overflows a signed one, and 1e-400 is too small for a double. An escape, a line
    // break between members and empty containers are in it too.
    const std::string text = R"({"z": [1, -2, 3.5, 18446744073709551615, -0, 1e-400, "\u00e9\n", true, null, [], {}],
                                 "a": {"y": {"x": [[0], {"k": "v"}]}, "b": false}, "m": ""})";
    std::vector<LevelFileProblem> problems;
    const std::optional<LevelJson> doc = StrictJsonParser::Parse(text, problems);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(problems.empty());
    const LevelJson expected = LevelJson::parse(text);
    EXPECT_EQ(*doc, expected);
    // The library's equality takes 1 and 1.0 for the same value, so the written text is compared
    // as well to catch a changed number kind.
    EXPECT_EQ(doc->dump(), expected.dump());
    EXPECT_TRUE((*doc)["z"][3].is_number_unsigned());
    // This query is true of signed and unsigned numbers alike; being -2, the value can only be
    // held as signed.
    EXPECT_TRUE((*doc)["z"][1].is_number_integer());
}

// --- The deal's numbers ---

LevelData WithBalls(std::vector<std::int32_t> types, std::vector<std::pair<int, int>> droppers) {
    // Names stay empty and everything lies at the origin: the counts depend only on the types of
    // the placed balls and on each dropper's two numbers.
    LevelData level;
    for (std::int32_t t : types) level.balls.push_back({"", {0.0f, 0.0f}, t});
    // The pair is releases and balls per release, so {4, 2} drops 4 × 2 = 8 balls.
    for (auto [releases, perRelease] : droppers)
        level.droppers.push_back({"", {0.0f, 0.0f}, releases, perRelease, false});
    return level;
}

TEST(LevelDealCountTest, WorkedExample) {
    // Placed 0 0 1 2 2 2 2 and a dropper of 4 × 2: 15 balls, 4 triples placed, one to fill.
    const auto deal = LevelValidator::CountDeal(WithBalls({0, 0, 1, 2, 2, 2, 2}, {{4, 2}}));
    EXPECT_EQ(deal.placed, 7);
    EXPECT_EQ(deal.fromDroppers, 8);
    EXPECT_EQ(deal.total, 15);
    // Each placed type is rounded up to whole triples: two 0s need 3, one 1 needs 3 and four 2s
    // need 6, 12 in all. The 15 - 12 = 3 balls left over make the one triple to fill.
    EXPECT_EQ(deal.placedInTriples, 12);
    EXPECT_EQ(deal.fillUpTriples, 1);
}

// The three 1s are a whole triple already and need no dropped ball, so of 3 + 6 = 9 balls 6 are
// left, which is two triples.
TEST(LevelDealCountTest, PlacedTriplesAndSixDroppedBallsNeedTwoFillUpTriples) {
    const auto deal = LevelValidator::CountDeal(WithBalls({1, 1, 1}, {{3, 2}}));
    EXPECT_EQ(deal.fillUpTriples, 2);
}

// Both types are placed as full triples, so 6 needed from a total of 6 leaves nothing to fill.
TEST(LevelDealCountTest, NoDroppersNoFillUp) {
    const auto deal = LevelValidator::CountDeal(WithBalls({0, 0, 0, 3, 3, 3}, {}));
    EXPECT_EQ(deal.total, 6);
    EXPECT_EQ(deal.fillUpTriples, 0);
}

// --- The board's edge ---

struct EdgeCase {
    glm::vec2 position;
    bool onBoard;
};

class BoardEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

// A ball keeps inside the view every screen shows, 0.1 clear of its sides, of the top bar
// where a notched phone puts it (y 9.15) and of the tray (y -9.225): its centre within
// |x| <= 5.15, -8.975 <= y <= 8.90.
TEST_P(BoardEdgeTest, ABallMustFitInsideTheViewEntirely) {
    // The ball is moved in the loaded data and the validator called on it directly, so no fixture
    // is needed for each position. The minimal level has to be free of other faults, or the cases
    // on the board would fail.
    LevelData level = LevelFile::Load(LevelFilePath("valid/minimal.json"));
    level.balls[0].position = GetParam().position;
    const std::vector<LevelFileProblem> problems = LevelValidator::Validate(level);
    EXPECT_EQ(problems.empty(), GetParam().onBoard);
    // More than one problem may be reported for a ball off the board, but each must point at its
    // position.
    for (const LevelFileProblem& problem : problems) EXPECT_EQ(problem.jsonPath, "/balls/0/position");
}

INSTANTIATE_TEST_SUITE_P(Edges, BoardEdgeTest,
                         ::testing::Values(EdgeCase{{5.14f, 8.89f}, true}, EdgeCase{{-5.14f, -8.97f}, true},
                                           EdgeCase{{5.16f, 0.0f}, false}, EdgeCase{{0.0f, 8.91f}, false},
                                           EdgeCase{{0.0f, -8.98f}, false}, EdgeCase{{5.26f, 0.0f}, false},
                                           EdgeCase{{0.0f, -11.76f}, false}),
    test::CaseNames([](const EdgeCase& c) { return test::Words(c.position.x, c.position.y, c.onBoard ? "on" : "off"); }));

}  // namespace
}  // namespace tavimo
