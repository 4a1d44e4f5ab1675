// tavimo-levels generate as a designer runs it: candidates proven by the game itself, in a
// folder of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/game/levelfiles/LevelsToolRun.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

namespace fs = std::filesystem;
using test::LevelsToolRun;
using test::TempDir;
using test::ToolRun;

// A small search that finds its candidates in a few attempts.
const std::vector<std::string> kSmall = {"--count", "2",          "--seed", "3",      "--pins",
                                         "3-3",     "--attempts", "20",     "--jobs", "4"};

class GenerateCommandTest : public ::testing::Test {
protected:
    ToolRun Run(const std::vector<std::string>& args) const {
        return LevelsToolRun::Run(args, dir.Path() / "tool.out");
    }
    // The small search with `more` options in place of its own.
    ToolRun Generate(const std::string& out, const std::vector<std::string>& more = {}) const {
        std::vector<std::string> args = {"generate", "--out", out};
        for (std::size_t i = 0; i + 1 < kSmall.size(); i += 2)
            if (std::find(more.begin(), more.end(), kSmall[i]) == more.end())
                args.insert(args.end(), {kSmall[i], kSmall[i + 1]});
        args.insert(args.end(), more.begin(), more.end());
        return Run(args);
    }
    static std::vector<std::string> Files(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::vector<fs::path> Levels(const fs::path& folder) {
        std::vector<fs::path> levels;
        for (const std::string& name : Files(folder))
            if (name.size() > 5 && name.ends_with(".json") && !name.ends_with(".solution.json"))
                levels.push_back(folder / name);
        return levels;
    }

    // "| gen-3-01 | 17 % | 1 of 6 | …": in the band, won by some order and lost by another.
    static void ExpectInTheBandAndLosable(const std::string& index, const std::string& name, int lowest, int highest) {
        const std::size_t row = index.find("| " + name + " | ");
        ASSERT_NE(row, std::string::npos) << index;
        int percent = 0, wins = 0, orders = 0;
        ASSERT_EQ(std::sscanf(index.c_str() + row, "| %*s | %d %% | %d of %d |", &percent, &wins, &orders), 3) << index;
        EXPECT_GE(percent, lowest) << name;
        EXPECT_LE(percent, highest) << name;
        EXPECT_GT(wins, 0) << name;
        EXPECT_LT(wins, orders) << name << ": some order must lose";
    }

    TempDir dir;
};

TEST_F(GenerateCommandTest, TheSameSeedGivesTheSameCandidatesByteForByte) {
    const ToolRun first = Generate(dir.Sub("first"));
    const ToolRun second = Generate(dir.Sub("second"));
    ASSERT_EQ(first.exitCode, 0) << first.out;
    ASSERT_EQ(second.exitCode, 0) << second.out;
    const std::vector<std::string> files = Files(dir.Path() / "first");
    EXPECT_EQ(files, (std::vector<std::string>{"candidates.md", "gen-3-01.json", "gen-3-01.solution.json",
                                               "gen-3-02.json", "gen-3-02.solution.json", "sheet.png"}));
    EXPECT_EQ(files, Files(dir.Path() / "second"));
    for (const std::string& name : files) {
        if (name == "sheet.png") continue;
        EXPECT_EQ(TempDir::ReadText(dir.Path() / "first" / name), TempDir::ReadText(dir.Path() / "second" / name))
            << name;
    }
    // Another seed builds other levels.
    const ToolRun third = Generate(dir.Sub("third"), {"--seed", "4"});
    ASSERT_EQ(third.exitCode, 0) << third.out;
    EXPECT_NE(TempDir::ReadText(dir.Path() / "third" / "gen-4-01.json"),
              TempDir::ReadText(dir.Path() / "first" / "gen-3-01.json"));
}

// What the generator keeps ships as it is: it validates without a warning (so every pin,
// ball and release row is inside the view), its stored solution wins, and the index names
// it with figures in the band, where some order loses.
TEST_F(GenerateCommandTest, EveryKeptCandidateValidatesAndItsSolutionWins) {
    const ToolRun run = Generate(dir.Sub("out"), {"--win-share", "5-50"});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::vector<fs::path> levels = Levels(dir.Path() / "out");
    ASSERT_EQ(levels.size(), 2u);
    const std::string index = TempDir::ReadText(dir.Path() / "out" / "candidates.md");
    for (const fs::path& level : levels) {
        const ToolRun validate = Run({"validate", level.string()});
        EXPECT_EQ(validate.exitCode, 0);
        EXPECT_EQ(validate.out, level.string() + ": ok\n");
        const ToolRun replay = Run({"replay", level.string()});
        EXPECT_EQ(replay.exitCode, 0) << replay.out;
        EXPECT_NE(replay.out.find(": ok, won at frame"), std::string::npos) << replay.out;
        ExpectInTheBandAndLosable(index, level.stem().string(), 5, 50);
    }
    EXPECT_NE(run.out.find("generate: kept 2 of 2 candidate(s)"), std::string::npos) << run.out;
}

// Seed 3's sixth attempt is won by every one of its orders: a level that cannot be lost is
// no puzzle, whatever the band.
TEST_F(GenerateCommandTest, ALevelThatCannotBeLostIsNeverKept) {
    const ToolRun run = Generate(dir.Sub("out"), {"--win-share", "50-100"});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("attempt 6 (cups, droppers, snails): no order loses: 12 order(s)"), std::string::npos)
        << run.out;
    const std::string index = TempDir::ReadText(dir.Path() / "out" / "candidates.md");
    for (const fs::path& level : Levels(dir.Path() / "out"))
        ExpectInTheBandAndLosable(index, level.stem().string(), 50, 100);
}

TEST_F(GenerateCommandTest, ABandNothingReachesEndsWithAClearMessageNotAnEndlessSearch) {
    const ToolRun run = Generate(dir.Sub("out"), {"--win-share", "99.5-99.9", "--attempts", "4"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("generate: kept 0 of 2 candidate(s) in 4 attempt(s)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("--attempts ran out; the levels played through won "), std::string::npos) << run.out;
    // The nearest share reached depends on the candidates the seed draws; the message names it.
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(of their orders \(the nearest \d+ %\), against the band of 99\.5 % to 99\.9 %)")))
        << run.out;
    // The folder holds an empty index and sheet, and no level.
    EXPECT_TRUE(Levels(dir.Path() / "out").empty());
    EXPECT_TRUE(fs::exists(dir.Path() / "out" / "candidates.md"));
}

TEST_F(GenerateCommandTest, TheTimeBudgetEndsTheSearchToo) {
    const ToolRun run =
        Generate(dir.Sub("out"), {"--win-share", "99.5-99.9", "--attempts", "1000", "--max-seconds", "0"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("generate: kept 0 of 2 candidate(s) in 0 attempt(s)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("--max-seconds ran out; no level was played through"), std::string::npos) << run.out;
}

// A folder content/levels is refused whichever checkout it is in (the unit tests hold the
// refusal to this checkout's own folder); nothing in it is touched, its sheet least of all.
// Three pins have six orders at most (with no dropper, as seed 3's first attempts have none):
// none reaches the ask, and none is played.
TEST_F(GenerateCommandTest, ACandidateWithFewerOrdersThanAskedIsNotPlayed) {
    const ToolRun run = Generate(dir.Sub("out"), {"--min-orders", "120", "--attempts", "2"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("generate: 2 attempt(s): fewer tap orders than --min-orders"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("no level was played through"), std::string::npos) << run.out;
}

TEST_F(GenerateCommandTest, RefusesToWriteAmongLevelsThatShip) {
    const fs::path levels = dir.Path() / "checkout" / "content" / "levels";
    fs::create_directories(levels);
    for (const char* name : {"sheet.png", "gen-3-01.json", "level-001-cup.json"})
        TempDir::WriteText(levels / name, name);
    const ToolRun run = Generate(levels.string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("refused: the generator never writes into the shipped levels' folder"), std::string::npos)
        << run.out;
    EXPECT_EQ(Files(levels), (std::vector<std::string>{"gen-3-01.json", "level-001-cup.json", "sheet.png"}));
    EXPECT_EQ(TempDir::ReadText(levels / "sheet.png"), "sheet.png");
}

// `./run levels` names every shipped level when a command names none; generate takes no
// level files, so a list slipped in is an error, not a search among them.
TEST_F(GenerateCommandTest, TakesNoLevelFilesAndNamesItsIdeas) {
    const ToolRun files =
        Run({"generate", "--out", dir.Sub("out"), std::string(TAVIMO_SHIPPED_LEVELS) + "/tutorial-1-pull.json"});
    EXPECT_NE(files.exitCode, 0);
    EXPECT_NE(files.out.find("tutorial-1-pull.json"), std::string::npos) << files.out;
    EXPECT_FALSE(fs::exists(dir.Path() / "out"));
    const ToolRun idea = Run({"generate", "--out", dir.Sub("out"), "--idea", "towers"});
    EXPECT_NE(idea.exitCode, 0);
    EXPECT_NE(idea.out.find("'towers' is no building block; known: cups, funnels, ledges"), std::string::npos)
        << idea.out;
    const ToolRun passing = Run({"generate", "--out", dir.Sub("out"), "--idea", "rings", "--idea", "ramps"});
    EXPECT_EQ(passing.exitCode, 1);
    EXPECT_NE(passing.out.find("rings, zigzags and ramps hold no balls"), std::string::npos) << passing.out;
}

}  // namespace
}  // namespace tavimo
