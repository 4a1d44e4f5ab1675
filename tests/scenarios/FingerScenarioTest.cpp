// Several fingers on a touch screen, played from a script.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/run/Script.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

// Nine balls on one pin. A finger rests on empty board; a second finger lands on the pin
// and does nothing; once both are up, that same finger alone pulls it.
const char* const kTwoFingers = R"([
  {"wait_for": "level_start"},
  {"finger_down": {"id": 3, "at": [40, 40]}, "after": 0.5},
  {"finger_down": {"id": 7, "pin": "Pin"}, "after": 0.2},
  {"finger_up": 7, "after": 0.2},
  {"finger_up": 3, "after": 0.1},
  {"finger_down": {"id": 7, "pin": "Pin"}, "after": 0.5},
  {"wait_for": "pin:PulledOut"},
  {"finger_up": 7, "after": 0.1}
])";

// Runs the two-finger script in a separate game run and judges it from the event log alone: the
// first press on the pin, made while finger 3 rests on the board, must leave no pull behind.
TEST(FingerScenarioTest, ASecondFingerDoesNotPullAPinButAFirstOneDoes) {
    const test::TempDir temp;
    const std::string script = temp.Sub("script.json");
    test::TempDir::WriteText(script, kTwoFingers);
    const test::GameRun run =
        test::RunGame({"--level-file", TAVIMO_LEVEL_FIXTURES "/scenario/overflow.json", "--start-level", "0", "--script",
                       script, "--data-dir", temp.Sub("data"), "--max-seconds", "10"},
                      temp.Path() / "events.jsonl");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto starts = run.Of("level_start");
    std::vector<nlohmann::json> pulls;
    // Pin events carry other states too, so only the pulls are kept; counting every pin event
    // would make the check for exactly one meaningless.
    for (const auto& pin : run.Of("pin"))
        if (pin["state"] == "PulledOut") pulls.push_back(pin);
    ASSERT_EQ(starts.size(), 1u);
    // Has to be an ASSERT: the timing check below reads pulls[0], which does not exist if nothing
    // was pulled.
    ASSERT_EQ(pulls.size(), 1u) << "only the lone finger's press acts";
    // The second finger landed 0.7 s in; the lone one 1.5 s in.
    EXPECT_NEAR(pulls[0]["t"].get<double>() - starts[0]["t"].get<double>(), 1.5, 0.05);
}

// One malformed action and the words its error must give straight after the file and line;
// `reason` may be just the start of the message.
struct BadFingers {
    const char* name;
    const char* json;
    const char* reason;
};
// Found by GoogleTest through the argument's namespace, so a failing case is reported by its name
// and not as raw bytes.
void PrintTo(const BadFingers& b, std::ostream* os) { *os << b.name; }

class FingerScriptErrorTest : public ::testing::TestWithParam<BadFingers> {};

TEST_P(FingerScriptErrorTest, AMalformedFingerActionIsRefusedWithItsLineAndReason) {
    try {
        Script::Parse(std::string("[\n") + GetParam().json + "\n]", "s.json");
        // Reached only if Parse accepts the text; without it a missing error would pass unnoticed.
        FAIL() << "parsed " << GetParam().json;
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find(std::string("s.json:2: ") + GetParam().reason), std::string::npos) << e.what();
    }
}

// The last argument turns each name into the test's suffix, so names must be unique and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, FingerScriptErrorTest,
    ::testing::Values(BadFingers{"NoId", R"({"finger_down": {"at": [1, 2]}})", "\"finger_down\" takes {\"id\""},
                      BadFingers{"PointAndPin", R"({"finger_down": {"id": 1, "at": [1, 2], "pin": "Pin"}})", "\"finger_down\" takes"},
                      BadFingers{"NegativeId", R"({"finger_down": {"id": -1, "at": [1, 2]}})", "\"id\" takes a finger id"},
                      BadFingers{"ShortPoint", R"({"finger_down": {"id": 1, "at": [1]}})", "\"at\" takes a screen point"},
                      BadFingers{"EmptyPin", R"({"finger_down": {"id": 1, "pin": ""}})", "\"pin\" takes a non-empty string"},
                      BadFingers{"IdAsText", R"({"finger_up": "1"})", "\"finger_up\" takes a finger id"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the cases above, each action here is well formed; the mistake shows only when the script
// is played, so the whole game is run.
TEST(FingerScriptTest, LiftingAFingerThatIsNotDownStopsTheRunWithItsLine) {
    const test::TempDir temp;
    const std::string script = temp.Sub("script.json");
    test::TempDir::WriteText(script, "[{\"finger_down\": {\"id\": 1, \"at\": [5, 5]}, \"t\": 0.5},\n {\"finger_up\": 2}]");
    const test::GameRun run = test::RunGame({"--level-file", TAVIMO_LEVEL_FIXTURES "/scenario/overflow.json", "--script",
                                             script, "--data-dir", temp.Sub("data"), "--max-seconds", "5"},
                                            temp.Path() / "events.jsonl");
    EXPECT_EQ(run.exitCode, 1);
    // Matches from ".json:2:" on, which leaves out the temporary directory's path.
    EXPECT_NE(run.err.find(".json:2: finger 2 is not down"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace tavimo
