#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The first-use hint seen through the event log of the real game.
class NuxScenarioTest : public ::testing::Test {
protected:
    test::TempDir temp;

    test::GameRun Play(const std::string& startLevel, const std::string& script, double maxSeconds = 6.0,
                       const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"--data-dir", (temp.Path() / "data").string(), "--start-level", startLevel,
                                         "--max-seconds", std::to_string(maxSeconds)};
        args.insert(args.end(), extra.begin(), extra.end());
        if (!script.empty()) {
            const fs::path file = temp.Path() / "script.json";
            test::TempDir::WriteText(file, script);
            args.insert(args.end(), {"--script", file.string()});
        }
        return test::RunGame(args, temp.Path() / "events.jsonl");
    }

    static double LevelStart(const test::GameRun& run) { return run.Of("level_start").at(0)["t"].get<double>(); }

    static std::vector<json> Shown(const test::GameRun& run) {
        std::vector<json> shown;
        for (const json& e : run.Of("nux"))
            if (e["state"] == "Shown") shown.push_back(e);
        return shown;
    }
};

struct FirstShowCase {
    const char* name;
    const char* startLevel;
    const char* script;
    double after;  // seconds from the level start to the first show
};

void PrintTo(const FirstShowCase& c, std::ostream* os) { *os << c.name; }

class NuxFirstShowTest : public NuxScenarioTest, public ::testing::WithParamInterface<FirstShowCase> {};

// The first tutorial waits 0.2 s but no less than the 0.25 s slide-in; the others wait 2 s,
// and a tap on a pin while the hint is hidden does not restart that wait.
TEST_P(NuxFirstShowTest, TheHintAppearsAfterItsWait) {
    const FirstShowCase& c = GetParam();
    const test::GameRun run = Play(c.startLevel, c.script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> shown = Shown(run);
    ASSERT_FALSE(shown.empty());
    const double after = shown[0]["t"].get<double>() - LevelStart(run);
    EXPECT_GE(after, c.after - 1e-4);
    EXPECT_LE(after, c.after + 1.0 / 60.0 + 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Tutorials, NuxFirstShowTest,
    ::testing::Values(FirstShowCase{"FirstTutorialAfterTheSlideIn", "-3", "", 0.25},
                      FirstShowCase{"SecondTutorialAfterTwoSeconds", "-2", "", 2.0},
                      FirstShowCase{"ATapWhileHiddenKeepsTheWait", "-2",
                                    R"([{"wait_for": "level_start"}, {"tap_pin": "LeftPin", "after": 1.0},
                                        {"wait_for": "nux:Shown"}])", 2.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NuxScenarioTest, ARegularLevelNeverShowsTheHint) {
    const test::GameRun run = Play("0", "");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Shown(run).empty());
}

// The second tutorial lists its left pin first: the hand points there, a pull hides it, and
// after the wait it comes back over the right pin, the first one that still holds balls.
TEST_F(NuxScenarioTest, ATapHidesTheHintAndItReturnsOverTheNextQualifyingPin) {
    const test::GameRun run = Play("-2", R"([{"wait_for": "nux:Shown"}, {"tap_pin": "LeftPin", "after": 0.1},
                                             {"wait_for": "nux:Shown"}])");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> nux = run.Of("nux");
    ASSERT_GE(nux.size(), 4u);
    EXPECT_EQ(nux[1]["state"], "Shown");
    EXPECT_EQ(nux[2]["state"], "Hidden");
    EXPECT_EQ(nux[3]["state"], "Shown");
    EXPECT_LT(nux[1]["at"][0].get<double>(), 0.0) << "over the left pin";
    EXPECT_GT(nux[3]["at"][0].get<double>(), 0.0) << "over the right pin";
    EXPECT_NEAR(nux[3]["t"].get<double>() - nux[2]["t"].get<double>(), 2.0, 1.0 / 60.0 + 1e-4);
}

// The second tutorial's two hint pins played as the first tutorial: there the hint comes
// back only 0.2 s after a tap hid it.
TEST_F(NuxScenarioTest, InTheFirstTutorialTheHintReturnsAFifthOfASecondAfterATap) {
    const std::string twoPins = std::string(TAVIMO_CONTENT_DIR) + "/levels/tutorial-2-two-pins.json";
    const test::GameRun run = Play("-3", R"([{"wait_for": "nux:Shown"}, {"tap_pin": "LeftPin", "after": 0.1},
                                             {"wait_for": "nux:Shown"}])",
                                   6.0, {"--level-file", twoPins});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> nux = run.Of("nux");
    ASSERT_GE(nux.size(), 4u);
    EXPECT_EQ(nux[2]["state"], "Hidden");
    EXPECT_EQ(nux[3]["state"], "Shown");
    EXPECT_GT(nux[3]["at"][0].get<double>(), 0.0) << "over the right pin";
    const double back = nux[3]["t"].get<double>() - nux[2]["t"].get<double>();
    EXPECT_GE(back, 0.2 - 1e-4);
    EXPECT_LE(back, 0.2 + 1.0 / 60.0 + 1e-4);
}

}  // namespace
}  // namespace tavimo
