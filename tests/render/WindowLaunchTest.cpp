#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Scripts/Game/LevelFiles/LevelLibrary.h"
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

// A full disk shows only when the picture is flushed and closed: that fails the run too.
TEST_F(WindowLaunchTest, AScreenshotOnAFullDiskFailsTheRunNamingTheFile) {
    const test::GameRun run = Run({"--screenshot", "0.2", "/dev/full"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("/dev/full: cannot write the screenshot: No space left on device"), std::string::npos) << run.err;
}

TEST_F(WindowLaunchTest, AScriptActionThatFailsEndsARunWithScreenshotsStillDue) {
    const std::string script = temp.Sub("bad.json");
    test::TempDir::WriteText(script, R"([{"t": 0.3, "tap_pin": "NoSuchPin"}])");
    const test::GameRun run = Run({"--script", script, "--screenshot", "5", temp.Sub("late.png")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("NoSuchPin"), std::string::npos) << run.err;
    ASSERT_FALSE(run.events.empty());
    EXPECT_LT(run.events.back().value("t", 99.0), 1.0) << "ended at the failure, not at the screenshot";
}

// The shipped regular levels by file name, in play order.
std::vector<std::string> RegularLevelNames() {
    std::vector<std::string> names;
    // The game's own listing, so that the files kept beside a level (its solution, its
    // proven deals) never count as levels here either.
    for (const fs::path& file : LevelLibrary::ListFiles(std::string(TAVIMO_CONTENT_DIR) + "/levels"))
        if (!LevelLibrary::IsTutorial(file)) names.push_back(file.stem().string());
    return names;
}

// The developer's screenshot tool, offscreen at a small size and a low frame rate (each level
// still gets its second to start and its second to settle): one picture per listed level,
// named by its number, the levels past the last template played by wrap-around, the level
// index put back at the end and the stored progress never written.
TEST_F(WindowLaunchTest, TheLevelScreenshotToolCapturesItsLevelsAndLeavesTheProgressAlone) {
    fs::create_directories(temp.Path() / "data");
    test::TempDir::WriteText(temp.Path() / "data" / "prefs.json", R"({"pp_levels_cleared": 5})");
    const std::string out = temp.Sub("shots");
    const test::GameRun run = Run({"--take-level-screenshots", out, "--window", "108x192", "--fps", "20"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const int numbers[] = {1, 12, 26, 50, 53, 63, 77, 78};
    std::string expectedLog;
    std::vector<std::string> expectedFiles;
    for (const int n : numbers) {
        expectedLog += "Capturing screenshot for level " + std::to_string(n) + "\n";
        expectedFiles.push_back((n < 10 ? "level_0" : "level_") + std::to_string(n) + ".png");
    }
    EXPECT_EQ(run.out, expectedLog);
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(out)) files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, expectedFiles);
    const engine::CapturedImage picture = test::RenderRun::LoadPng(out + "/level_78.png");
    EXPECT_EQ(picture.width, 108);
    EXPECT_EQ(picture.height, 192);

    // The level in play first (index 5), then one start per listed level.
    const std::vector<std::string> levels = RegularLevelNames();
    const std::vector<nlohmann::json> starts = run.Of("level_start");
    ASSERT_EQ(starts.size(), std::size(numbers) + 1);
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        const std::size_t index = static_cast<std::size_t>(numbers[i] - 1);
        EXPECT_EQ(starts[i + 1]["idx"], index);
        EXPECT_EQ(starts[i + 1]["template"], levels[index % levels.size()]) << "level " << numbers[i];
    }
    for (const nlohmann::json& write : run.Of("prefs")) EXPECT_NE(write["key"], "pp_levels_cleared") << "progress written";
    EXPECT_EQ(run.events.back()["level"], 5) << "the index it started from is back";
    EXPECT_EQ(nlohmann::json::parse(test::ReadFile(temp.Path() / "data" / "prefs.json"))["pp_levels_cleared"], 5);
}

// A motion file that does not load costs the interface its motion, never the game: the
// window says which file, where and why, and plays on.
TEST_F(WindowLaunchTest, ABrokenMotionFileIsNamedAndTheGamePlaysOnWithoutMotion) {
    const fs::path content = temp.Path() / "content";
    fs::create_directories(content / "interface");
    fs::create_directory_symlink(fs::path(TAVIMO_CONTENT_DIR) / "levels", content / "levels");
    test::TempDir::WriteText(content / "interface" / "motion.json",
                             R"({"format": 1, "controllers": {"default": {"Pressed": {"scale": [[0, 1], [0, 2]]}}}})");
    const test::GameRun run = Run({"--content-dir", content.string(), "--window", "108x192", "--screenshot", "0.5", temp.Sub("shot.png")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string file = (content / "interface" / "motion.json").string();
    EXPECT_NE(run.err.find("the interface stays still: " + file + ":/controllers/default/Pressed/scale/1/0: key times must rise"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(run.Of("level_start").empty()) << "the game played";
}

}  // namespace
}  // namespace tavimo
