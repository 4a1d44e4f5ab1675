/*
 * Plays one level to a win through a script and checks, from the event log, whether the win leads
 * to a connectivity request and what the review step then reports. Play does the shared work: a
 * short setup run and the scripted run use the same data folder, and WinningScript supplies the
 * taps. The tests compare the logged events with the requests a loopback server received, so both
 * ends of the exchange are checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/GameProcess.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

using test::GameRun;
using test::LoopbackHttpServer;

const std::string kLevel = TAVIMO_CONTENT_DIR "/levels/level-001-cup-over-funnel.json";

// Wins the one level, then waits for the connectivity verdict, or (`verdict` false) plays
// on for two seconds, longer than any answer takes to come back.
std::string WinningScript(const test::TempDir& temp, bool verdict) {
    // A script that waits for an event that does not come ends the run non-zero, so levels that
    // send nothing need an ending that does not wait for the verdict.
    const std::string last = verdict ? R"({"wait_for": "connectivity"})" : R"({"tap": [5, 5], "after": 2.0})";
    const std::filesystem::path file = temp.Path() / "win.json";
    // The wait for LevelComplete stands before the last action, so that action begins only once
    // the level is won.
    test::TempDir::WriteText(file, R"([{"tap_pin": "FunnelPin", "t": 1.5}, {"tap_pin": "CupPin", "after": 3.0},
        {"wait_for": "in_game_state:LevelComplete"}, )" + last + "]");
    return file.string();
}

// Plays level `levelIdx` as a returning player: a first short run stores the level, so the
// played run starts from stored progress, as after a relaunch (a jump on a fresh install
// would take the tutorials' quick path past the complete panel).
GameRun Play(const test::TempDir& temp, int levelIdx, bool verdict, const std::vector<std::string>& extra,
             const std::string& eventsName = "events.jsonl") {
    // The data folder is named after the events file, so two calls in one test with different
    // names start from separate stored progress.
    const std::string data = temp.Sub("data-" + eventsName);
    test::RunGame({"--data-dir", data, "--level-file", kLevel, "--start-level", std::to_string(levelIdx), "--max-seconds",
                   "0.05"},
                  temp.Path() / ("setup-" + eventsName));
    // No --start-level is passed here: the level comes from what the setup run stored in the same
    // data folder.
    std::vector<std::string> args = {"--data-dir",    data, "--level-file", kLevel, "--max-seconds", "30",
                                     "--script",      WinningScript(temp, verdict)};
    args.insert(args.end(), extra.begin(), extra.end());
    return test::RunGame(args, temp.Path() / eventsName);
}

// Level indices count from 0, so index 9 is the tenth level.
TEST(ReviewPromptScenarioTest, WinningLevelTenAsksTheServerOnceAndLogsTheSameEveryRun) {
    const test::TempDir temp;
    LoopbackHttpServer server;
    const GameRun run = Play(temp, 9, true, {"--connectivity-url", server.Url("/")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Comparing the whole list also catches a repeated request or one to another path.
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/"});
    const auto sent = run.Of("web_request");
    const auto answered = run.Of("web_result");
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(sent[0]["url"], server.Url("/"));
    EXPECT_EQ(answered[0]["result"], "Success");
    EXPECT_EQ(answered[0]["status"], 200);
    // The answer is logged half a second after the request, give or take one frame: a request at
    // 10.0 is answered between about 9.983 + 0.5 and 10.017 + 0.5. The byte comparison of the two
    // logs below depends on this not varying with the real speed of the network.
    EXPECT_NEAR(answered[0]["t"].get<double>() - sent[0]["t"].get<double>(), 0.5, 1.0 / 60);
    ASSERT_EQ(run.Of("connectivity").size(), 1u);
    EXPECT_EQ(run.Of("connectivity")[0]["online"], true);
    ASSERT_EQ(run.Of("review").size(), 1u);
    EXPECT_EQ(run.Of("review")[0]["reason"], "no store review on this platform");

    // The same server serves both runs because its URL is part of the log; the new events name
    // gives this run a fresh data folder.
    const GameRun again = Play(temp, 9, true, {"--connectivity-url", server.Url("/")}, "again.jsonl");
    EXPECT_EQ(test::ReadFile(temp.Path() / "again.jsonl"), test::ReadFile(temp.Path() / "events.jsonl"));
}

TEST(ReviewPromptScenarioTest, OtherLevelsSendNothing) {
    LoopbackHttpServer server;
    // 8 and 10 are the neighbours of index 9, so a condition that is off by one shows up here.
    for (int idx : {8, 10, -1}) {
        const test::TempDir temp;
        const GameRun run = Play(temp, idx, false, {"--connectivity-url", server.Url("/")});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // Without proof that the level was won, the empty lists below would say nothing about the
        // review step.
        ASSERT_EQ(run.Of("in_game_state").back()["state"], "LevelComplete") << idx;
        EXPECT_TRUE(run.Of("web_request").empty()) << idx;
        EXPECT_TRUE(run.Of("connectivity").empty()) << idx;
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST(ReviewPromptScenarioTest, WithoutAnAddressNoRequestIsMadeAndTheCheckIsOffline) {
    const test::TempDir temp;
    // The script still waits for the verdict: a connectivity event is logged even when no request
    // is sent.
    const GameRun run = Play(temp, 9, true, {});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.Of("web_request").empty());
    ASSERT_EQ(run.Of("connectivity").size(), 1u);
    EXPECT_EQ(run.Of("connectivity")[0]["online"], false);
    EXPECT_EQ(run.Of("review")[0]["reason"], "offline");
}

TEST(ReviewPromptScenarioTest, TlsIsTrustedOnlyThroughTheTestAuthorityGiven) {
    const test::TempDir temp;
    const LoopbackHttpServer::Tls tls = LoopbackHttpServer::MakeCertificate(temp.Path());
    LoopbackHttpServer server(tls);
    struct Case {
        std::vector<std::string> args;
        const char* result;
        bool online;
    };
    // The second case passes the TLS handshake and fails on the HTTP status; the third has no
    // authority for the server's certificate and fails while connecting. Both count as offline.
    const Case cases[] = {
        {{"--connectivity-url", server.Url("/"), "--connectivity-ca", tls.certificate.string()}, "Success", true},
        {{"--connectivity-url", server.Url("/status/500"), "--connectivity-ca", tls.certificate.string()}, "ProtocolError", false},
        {{"--connectivity-url", server.Url("/")}, "ConnectionError", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The counter gives tls0.jsonl, tls1.jsonl and tls2.jsonl, which keeps the cases' logs and
        // data folders apart within one temporary directory.
        const GameRun run = Play(temp, 9, true, c.args, "tls" + std::to_string(n++) + ".jsonl");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(run.Of("web_result").size(), 1u);
        EXPECT_EQ(run.Of("web_result")[0]["result"], c.result);
        EXPECT_EQ(run.Of("connectivity")[0]["online"], c.online);
    }
    // The third case is absent because its connection fails before any HTTP request is sent. The
    // extra parentheses stop the macro from splitting the list at its comma.
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/", "/status/500"}));
}

}  // namespace
}  // namespace tavimo
