// Every number of a level file has a range a playable level needs; a value outside it is
// refused with its place, the field's own range and the value.
#include <gtest/gtest.h>

#include <string>

#include "Scripts/Game/LevelFiles/LevelFieldRanges.h"
#include "Scripts/Game/LevelFiles/LevelFile.h"
#include "tests/game/levelfiles/LevelFilePaths.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

// One edit to the valid fixture: the first `from` in its text becomes `to`, and loading must then
// fail at `path` with a message that holds `reason`.
struct OutOfRangeCase {
    const char* from;  // text of valid/full.json
    const char* to;
    const char* path;
    const char* reason;
};

TEST(LevelFieldRangesTest, ANumberOutsideItsRangeIsRefusedWithTheFieldsOwnLimit) {
    // 3.5e38 is past the largest float, about 3.4e38, and must still be reported as the number
    // written, not as infinity; 1e30 fits a float, so only the range can refuse it. Spacing 0.6 is
    // refused because a ramp's limit is 0.5. A string in place of a number gets the same range
    // text.
    const OutOfRangeCase cases[] = {
        {"\"force\": 2", "\"force\": 3.5e38", "/tracks/1/ramp/force", "expected a ramp force from 0 to 12, found 3.5e+38"},
        {"\"force\": 2", "\"force\": 1e30", "/tracks/1/ramp/force", "from 0 to 12, found 1e+30"},
        {"\"force\": 2", "\"force\": 12.5", "/tracks/1/ramp/force", "from 0 to 12, found 12.5"},
        {"\"force\": 2", "\"force\": -1", "/tracks/1/ramp/force", "from 0 to 12, found -1"},
        {"\"force\": 2", "\"force\": \"2\"", "/tracks/1/ramp/force", "from 0 to 12, found the string \"2\""},
        {"\"spacing\": 0.5", "\"spacing\": 0.6", "/tracks/1/path/spacing", "expected a ramp's spacing from 0.01 to 0.5, found 0.6"},
        {"\"angle\": 90", "\"angle\": 361", "/pins/0/angle", "expected an angle in degrees from -360 to 360, found 361"},
        {"\"angle\": 90", "\"angle\": -1e30", "/pins/0/angle", "from -360 to 360, found -1e+30"},
        {"\"length\": 1.5", "\"length\": 40.5", "/pins/0/length", "expected a pin length from 0.1 to 40, found 40.5"},
        {"\"length\": 1.5", "\"length\": 0.05", "/pins/0/length", "from 0.1 to 40, found 0.05"},
        {"\"releases\": 2", "\"releases\": 31", "/droppers/0/releases", "expected a whole number from 1 to 30, found 31"},
    };
    const std::string full = test::TempDir::ReadText(test::LevelFilePath("valid/full.json"));
    for (const OutOfRangeCase& c : cases) {
        SCOPED_TRACE(c.to);
        // A fresh copy each round, so that a case carries one fault and not those of the rows
        // before it.
        std::string text = full;
        // If the fixture no longer holds the text, replace() would throw out_of_range; this ends
        // the test with a clear failure instead.
        ASSERT_NE(text.find(c.from), std::string::npos);
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        try {
            LevelFile::Parse(text, "ranges.json");
            // Records the failure and goes on to the next row, where FAIL() would leave the whole
            // test.
            ADD_FAILURE() << "loaded";
        } catch (const LevelFileError& e) {
            EXPECT_EQ(e.JsonPath(), c.path) << e.what();
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.Reason();
        }
    }
}

// The README's table of ranges is this table: a range changed in the code shows there.
TEST(LevelFieldRangesTest, TheFormatsReadmeListsEveryRange) {
    const std::string readme = test::TempDir::ReadText(std::string(TAVIMO_SHIPPED_LEVELS) + "/README.md");
    // The newline in front ties a row to the start of a line. The check runs one way: a README row
    // that matches no range goes unnoticed.
    for (const LevelFieldRange& range : LevelFieldRanges::All())
        EXPECT_NE(readme.find("\n" + range.TableRow()), std::string::npos) << range.TableRow();
}

}  // namespace
}  // namespace tavimo
