// Scripts as a careless tester or a broken generator might leave them: each is refused
// before play with the file, the line of the action and the reason.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "app/run/Script.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

// An accepted script gives a text that begins like none of the expected refusals, so it fails the
// comparison instead of passing unseen.
std::string Refusal(const std::string& text) {
    try {
        Script::Parse(text, "s.json");
    } catch (const ScriptError& e) {
        return e.what();
    }
    return "(accepted)";
}

TEST(ScriptFileTest, AFaultIsNamedWithTheFileAndTheLineOfItsAction) {
    struct Case {
        const char* what;
        std::string text;
        const char* refusal;  // the start of the message
    };
    // Faults in the JSON text itself carry a line and column, faults in an action only its line,
    // and the first faulty action in the file wins. The 17th bracket is one deeper than the 16
    // levels allowed, and 5 * 1048576 = 5242880 spaces plus two brackets make 5242882 bytes.
    const Case cases[] = {
        {"a key given twice", "[\n  {\"tap\": [1, 2]},\n  {\"tap_pin\": \"A\", \"tap_pin\": \"B\"}\n]",
         "s.json:3: the key 'tap_pin' is given twice"},
        {"a number beyond the double range", "[\n  {\"tap_pin\": \"A\",\n   \"t\": 1e400}\n]",
         "s.json: line 3, column 9: the number 1e400 is beyond the range of a double"},
        {"nesting 100000 deep", "[" + std::string(100000, '[') + std::string(100000, ']') + "]",
         "s.json: line 1, column 17: nesting deeper than 16 levels"},
        {"a value that is no action before one with a fault", "[\n  1,\n  {\"jump\": 2}\n]",
         "s.json:2: an action is a JSON object"},
        {"an unknown key after a value that is no object", "[{\"tap\": [1, 2]}, \"x\",\n {\"jump\": 2}]",
         "s.json:1: an action is a JSON object"},
        {"a 5 MB script", "[" + std::string(5u << 20, ' ') + "]", "s.json: the file is 5242882 bytes"},
        {"a huge name", "[{\"tap_pin\": 1, \"" + std::string(100000, 'k') + "\": 2}]", "s.json:1: \"tap_pin\" takes"},
        {"a huge unknown key", "[{\"" + std::string(100000, 'k') + "\": 2}]", "s.json:1: unknown key \"kkkk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string refusal = Refusal(c.text);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(refusal.rfind(c.refusal, 0), 0u) << refusal.substr(0, 300);
        // A name of 100000 characters must not be copied whole into the message.
        EXPECT_LT(refusal.size(), 500u);
    }
}

TEST(ScriptFileTest, OnlyARegularFileIsRead) {
    test::TempDir dir;
    const std::string fifo = dir.Sub("fifo.json");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    try {
        // Opening a pipe that has no writer would normally block, so the file's kind has to be
        // settled before any reading.
        Script::Load(fifo);
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_EQ(std::string(e.what()), fifo + ": not a regular file");
    }
}

TEST(ScriptFileTest, EveryActionKeepsItsFileAndLine) {
    const Script script = Script::Parse("[\n\n  {\"tap_pin\": \"A\"},\n  {\"wait_for\": \"level_start\", \"after\": 2}\n]", "s.json");
    ASSERT_EQ(script.Actions().size(), 2u);
    EXPECT_EQ(script.Actions()[0].Where(), "s.json:3");
    EXPECT_EQ(script.Actions()[1].Where(), "s.json:4");
    // The description leaves out the timing key `after`.
    EXPECT_EQ(script.Actions()[1].Describe(), "{\"wait_for\":\"level_start\"}");
}

}  // namespace
}  // namespace tavimo
