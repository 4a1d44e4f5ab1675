// A long session: the shipped levels autoplayed pass after pass in one run of the game, as a
// player goes on past the last level. Nothing a level makes may outlive it, and a deal of a
// level must play the same on its last start as on its first. TAVIMO_SOAK_ATTEMPTS sets the length (./run soak plays 1000; CI a short run).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Scripts/Game/LevelFiles/LevelLibrary.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

using nlohmann::json;

int Attempts() {
    const char* text = std::getenv("TAVIMO_SOAK_ATTEMPTS");
    const int n = text ? std::atoi(text) : 0;
    // By default three rounds of the shipped levels.
    const auto levels = LevelLibrary::ListFiles(std::filesystem::path(TAVIMO_CONTENT_DIR) / "levels");
    return n > 0 ? n : 3 * static_cast<int>(levels.size());
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// One long run serves every test of the suite.
class SoakTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Under AddressSanitizer freed memory waits in a quarantine of up to 256 MB, which
        // would read as growth; without it the memory bound means the same in every build.
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string options = std::string(asan ? asan : "") + ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
        ::setenv("ASAN_OPTIONS", options.c_str(), 1);
        test::TempDir temp;
        // A release version: later passes need no developer panel.
        run = test::RunGame({"--autoplay", "--attempts", std::to_string(Attempts()), "--soak-report",
                             temp.Sub("soak.jsonl"), "--data-dir", temp.Sub("data"), "--max-seconds", "10000000",
                             "--version", "1.0.0"},
                            temp.Path() / "events.jsonl");
        std::istringstream lines(test::TempDir::ReadText(temp.Path() / "soak.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            attempts.push_back(json::parse(line));
            const json& attempt = attempts.back();
            levels.insert(attempt["level"].get<std::string>());
            // A later pass may deal a level another board, which plays its own script.
            byDeal[attempt["level"].get<std::string>() + ", seed " + attempt["deal"].dump()].push_back(attempt);
        }
    }
    void SetUp() override {
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(static_cast<int>(attempts.size()), Attempts());
        ASSERT_GE(byDeal.begin()->second.size(), 2u) << "a deal is played at least twice";
    }

    static inline test::GameRun run;
    static inline std::vector<json> attempts;
    static inline std::map<std::string, std::vector<json>> byDeal;  // each deal's attempts in play order
    static inline std::set<std::string> levels;
};

TEST_F(SoakTest, EveryLevelPlaysTheSameOnItsLastStartAsOnItsFirst) {
    for (const json& a : attempts) EXPECT_TRUE(a["won"].get<bool>()) << a.dump();
    for (const auto& [level, plays] : byDeal) {
        const json& first = plays.front();
        const json& last = plays.back();
        EXPECT_EQ(first["taps_hash"], last["taps_hash"]) << level << ": the board at each pull differs";
        EXPECT_NEAR(first["game_seconds"].get<double>(), last["game_seconds"].get<double>(), 1e-4) << level;
    }
}

// From its second play on, a deal's start leaves exactly as many objects as its start before.
TEST_F(SoakTest, TheSceneHoldsAsManyObjectsAfterEachStartOfALevel) {
    for (const auto& [level, plays] : byDeal)
        for (size_t i = 2; i < plays.size(); ++i)
            EXPECT_EQ(plays[i]["objects"], plays[1]["objects"]) << level << ", play " << i + 1;
}

TEST_F(SoakTest, MemoryStaysFlatFromTheSecondRoundOn) {
    // The first round warms up the allocator and the caches; from the second on, memory
    // stays within a small bound.
    const size_t perRound = levels.size();
    const double early = attempts[perRound]["rss_kb"].get<double>();
    const double late = attempts.back()["rss_kb"].get<double>();
    EXPECT_LE(late, early * 1.01 + 256.0) << "resident memory grew from " << early << " to " << late << " KB";
}

// Wall time is a measurement, not a rule a test can hold on a shared machine: it is printed
// (each level's late plays against its early ones, a quarter of them each, the median of the
// levels) for whoever runs the long soak, and the rules that keep it flat are the ones above.
// What is held is that the figure means something: every play was timed, so each level's
// ratio is a finite, positive number.
TEST_F(SoakTest, EveryPlayIsTimedAndLatePlaysAreReportedAgainstEarlyOnes) {
    for (const json& a : attempts) {
        const double wall = a["wall_seconds"].get<double>();
        EXPECT_TRUE(std::isfinite(wall) && wall > 0.0) << a.dump();
    }
    std::vector<double> ratios;
    for (const auto& [level, plays] : byDeal) {
        if (plays.size() < 2) continue;
        const size_t quarter = std::max<size_t>(1, (plays.size() - 1) / 4);
        std::vector<double> early;
        std::vector<double> late;
        for (size_t i = 0; i < quarter; ++i) {
            early.push_back(plays[1 + i]["wall_seconds"].get<double>());
            late.push_back(plays[plays.size() - 1 - i]["wall_seconds"].get<double>());
        }
        ratios.push_back(Median(late) / Median(early));
        EXPECT_TRUE(std::isfinite(ratios.back()) && ratios.back() > 0.0) << level << ": " << ratios.back();
    }
    std::printf("soak: late plays took %.2f times as long as early ones (median of %zu levels)\n", Median(ratios),
                ratios.size());
    RecordProperty("late_to_early_time", std::to_string(Median(ratios)));
}

}  // namespace
}  // namespace tavimo
