#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tools/levels/DifficultyCurve.h"
#include "tools/levels/DifficultyTable.h"

namespace tavimo {
namespace {

std::string RegularName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "level-%03d-board", number);
    return name;
}

// `count` regular levels that each win 1 order in 4: a curve that keeps every rule, for a
// case to bend at one place.
std::vector<CurvePoint> Gentle(int count) {
    std::vector<CurvePoint> points;
    for (int number = 1; number <= count; ++number) points.push_back({RegularName(number), 1, 3, ""});
    return points;
}

// A regular level whose counts or note a case sets.
struct Bend {
    int number;  // 1-based
    long long wins, losses;
    const char* note = "";
};

struct CurveCase {
    const char* what;
    int levels;
    std::vector<Bend> bends;
    const char* fault;  // a part of the one fault expected; empty when the curve keeps its rules
};

void PrintTo(const CurveCase& c, std::ostream* out) { *out << c.what; }

class DifficultyCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(DifficultyCurveTest, NamesTheLevelTheFigureAndTheRuleItBreaks) {
    const CurveCase& c = GetParam();
    std::vector<CurvePoint> points = Gentle(c.levels);
    for (const Bend& bend : c.bends) points[bend.number - 1] = {RegularName(bend.number), bend.wins, bend.losses, bend.note};
    const std::vector<std::string> faults = DifficultyCurve::Faults(points);
    if (std::string(c.fault).empty()) {
        EXPECT_TRUE(faults.empty()) << faults.front();
        return;
    }
    ASSERT_EQ(faults.size(), 1u) << c.what;
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DifficultyCurveTest,
    ::testing::Values(
        CurveCase{"the first three may not lose", 5, {{3, 6, 0}}, ""},
        CurveCase{"the fourth must lose", 5, {{4, 6, 0}}, "level-004-board: no order loses (0 lose), but from regular level 4 on"},
        CurveCase{"ten may be easy", 12, {{10, 9, 1}}, ""},
        CurveCase{"60 % is the most after ten", 12, {{11, 12, 8}}, ""},
        CurveCase{"above 60 % after ten", 12, {{11, 13, 7}}, "level-011-board: win share 65 % is above 60 %"},
        CurveCase{"1 % is not below it", 5, {{5, 1, 99}}, ""},
        CurveCase{"below 1 % unmarked", 5, {{5, 1, 199, "Tough one."}}, "level-005-board: win share 0.50 % is below 1 %"},
        CurveCase{"the mark starts the note", 5, {{5, 1, 199, "Not Hard: at all"}}, "level-005-board: win share 0.50 % is below 1 %"},
        CurveCase{"below 1 % marked hard", 5, {{5, 1, 199, "Hard: the finale."}}, ""},
        // After 25 %, 1 of 12 is a spike, and a quarter of the orders after it a relief.
        CurveCase{"a spike and its relief", 6, {{4, 1, 11}}, ""},
        CurveCase{"a spike without relief", 6, {{4, 1, 11}, {5, 1, 10}},
                  "level-005-board: win share 9.1 % gives no relief after the spike level-004-board (8.3 %"},
        CurveCase{"a relief must reach 10 %", 6, {{4, 1, 19}, {5, 9, 91}}, "gives no relief after the spike level-004-board (5.0 %"},
        CurveCase{"and 1.5 times the spike", 6, {{4, 9, 91}, {5, 13, 87}}, "gives no relief after the spike level-004-board (9.0 %"},
        CurveCase{"1.5 times is enough", 6, {{4, 8, 92}, {5, 12, 88}}, ""},
        CurveCase{"half the share before is no spike", 6, {{3, 4, 21}, {4, 2, 23}, {5, 2, 23}}, ""},
        CurveCase{"10 % is no spike", 6, {{4, 1, 9}, {5, 1, 10}}, ""},
        CurveCase{"the last level may end on a spike", 6, {{6, 1, 99}}, ""}),
    [](const ::testing::TestParamInfo<CurveCase>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// The tutorials come first and are no regular level: the fourth regular level is still the
// first that must be losable, with tutorials before it and the rows in any order.
TEST(DifficultyCurveOrder, CountsRegularLevelsInPlayOrderAfterTheTutorials) {
    std::vector<CurvePoint> points = Gentle(4);
    points[2].losses = 0;
    points[3].losses = 0;
    points.insert(points.begin() + 2, {"tutorial-1-pull", 1, 0, ""});
    points.push_back({"tutorial-2-two-pins", 2, 0, ""});
    const std::vector<std::string> faults = DifficultyCurve::Faults(points);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].rfind("level-004-board: no order loses", 0), 0u) << faults[0];
}

// A damaged count names the row and the column and leaves the row out, rather than reading
// as no wins.
TEST(DifficultyCurveTable, ReadsEachRowsCountsAndNoteOrSaysWhyNot) {
    const std::string table =
        "| Level | Taps | Win | Lose | Win share | Note |\n"
        "|---|--:|--:|--:|--:|---|\n"
        "| level-001-a | 3 | 2 | 4 | 33 % | Hard: a wall |\n"
        "| level-002-b | 3 | two | 4 | 33 % |  |\n"
        "| level-003-c | 3 | 1 | -4 | 33 % |  |\n";
    std::vector<std::string> unreadable;
    const std::vector<CurvePoint> points = DifficultyTable::Curve(table, unreadable);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].level, "level-001-a");
    EXPECT_EQ(points[0].wins, 2);
    EXPECT_EQ(points[0].losses, 4);
    EXPECT_TRUE(DifficultyCurve::MarkedHard(points[0]));
    ASSERT_EQ(unreadable.size(), 2u);
    EXPECT_EQ(unreadable[0], "the row of level-002-b has \"two\" in its Win column, not a count of orders");
    EXPECT_EQ(unreadable[1], "the row of level-003-c has \"-4\" in its Lose column, not a count of orders");
}

}  // namespace
}  // namespace tavimo
