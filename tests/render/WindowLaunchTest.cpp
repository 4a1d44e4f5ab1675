#include <gtest/gtest.h>

#include <filesystem>

#include "tests/render/RenderRun.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;

class WindowLaunchTest : public ::testing::Test {
protected:
    test::GameRun Run(std::vector<std::string> args, const std::string& driver = "offscreen") {
        args.insert(args.begin(), {"--data-dir", temp.Sub("data")});
        return test::RunGameInWindow(args, temp.Path() / "events.jsonl", driver);
    }
    test::TempDir temp;
};

TEST_F(WindowLaunchTest, WithoutADisplayTheGameSaysSoAndEndsWithItsOwnCode) {
    const test::GameRun run = Run({}, "");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err, "tavimo: there is no display to show the game on; run with --headless to play without one\n");
    EXPECT_TRUE(run.events.empty()) << "no game was played";
}

// The first tutorial's pin is pulled at 1 s, so the board at 0.5 s and at 1.8 s differ.
TEST_F(WindowLaunchTest, ScreenshotsAreTakenAtTheirGameTimesAtTheWindowsSize) {
    const std::string early = temp.Sub("early.png");
    const std::string late = temp.Sub("late.png");
    const std::string script = std::string(TAVIMO_CONTENT_DIR) + "/levels/tutorial-1-pull.solution.json";
    const test::GameRun run =
        Run({"--window", "270x480", "--script", script, "--screenshot", "1.8", late, "--screenshot", "0.5", early});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const engine::CapturedImage first = test::RenderRun::LoadPng(early);
    EXPECT_EQ(first.width, 270);
    EXPECT_EQ(first.height, 480);
    EXPECT_GT(test::RenderRun::DifferingShare(first, test::RenderRun::LoadPng(late), 16), 0.0);
    // The run ends with the last screenshot, well before a window's usual endless play.
    ASSERT_FALSE(run.events.empty());
    EXPECT_NEAR(run.events.back().value("t", 0.0), 1.8, 0.05);
}

TEST_F(WindowLaunchTest, ABadScreenshotRequestIsRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {{"--screenshot", "soon", "a.png"}, "the time must be game seconds"},
        {{"--screenshot", "-1", "a.png"}, "the time must be game seconds"},
        {{"--window", "big"}, "--window takes WIDTHxHEIGHT"},
        {{"--window", "0x100"}, "--window takes WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        const test::GameRun run = Run(c.args);
        EXPECT_NE(run.exitCode, 0) << c.reason;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
}

TEST_F(WindowLaunchTest, AScreenshotThatCannotBeWrittenFailsTheRunNamingTheFile) {
    const std::string path = temp.Sub("missing-folder/shot.png");
    const test::GameRun run = Run({"--screenshot", "0.2", path});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(path + ": cannot write the screenshot"), std::string::npos) << run.err;
    ASSERT_FALSE(run.events.empty());
    EXPECT_EQ(run.events.back().value("ev", ""), "end") << "the run still ends properly";
}

}  // namespace
}  // namespace tavimo
