/*
 * Checks what happens after a win on level index 9: the game asks a web address whether it is
 * online, then logs the verdict and a review line. The first tests run the game headless through
 * Play, where a setup run stores the level and a scripted run wins it, and read the event log;
 * there an answer lands half a second of game time after its request. The fixture at the end holds
 * a GameSession in this process instead and steps its frames by hand, so a test can look at the
 * state while the loopback server is still holding its answer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Scripts/Game/Common/GameRater.h"
#include "Scripts/Game/Common/GameStateManager.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "app/run/GameSession.h"
#include "engine/loop/Time.h"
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
    // The run ends once its script is done, so the last action decides how long it lives. A wait
    // for a verdict that never comes would be left undone and fail the run, so tests expecting
    // none use the late tap.
    const std::string last = verdict ? R"({"wait_for": "connectivity"})" : R"({"tap": [5, 5], "after": 2.0})";
    const std::filesystem::path file = temp.Path() / "win.json";
    test::TempDir::WriteText(file, R"([{"tap_pin": "FunnelPin", "t": 1.5}, {"tap_pin": "CupPin", "after": 3.0},
        {"wait_for": "in_game_state:LevelComplete"}, )" + last + "]");
    return file.string();
}

// Plays level `levelIdx` as a returning player: a first short run stores the level, so the
// played run starts from stored progress, as after a relaunch (a jump on a fresh install
// would take the tutorials' quick path past the complete panel).
GameRun Play(const test::TempDir& temp, int levelIdx, bool verdict, const std::vector<std::string>& extra,
             const std::string& eventsName = "events.jsonl") {
    // Named after the events file, so two calls with different names do not share stored progress,
    // while the setup run and the played run of one call do.
    const std::string data = temp.Sub("data-" + eventsName);
    test::RunGame({"--data-dir", data, "--level-file", kLevel, "--start-level", std::to_string(levelIdx), "--max-seconds",
                   "0.05"},
                  temp.Path() / ("setup-" + eventsName));
    // There is no --start-level here, as it would take the place of the stored level.
    std::vector<std::string> args = {"--data-dir",    data, "--level-file", kLevel, "--max-seconds", "30",
                                     "--script",      WinningScript(temp, verdict)};
    args.insert(args.end(), extra.begin(), extra.end());
    return test::RunGame(args, temp.Path() / eventsName);
}

TEST(ReviewPromptScenarioTest, WinningLevelTenAsksTheServerOnceAndLogsTheSameEveryRun) {
    const test::TempDir temp;
    LoopbackHttpServer server;
    const GameRun run = Play(temp, 9, true, {"--connectivity-url", server.Url("/")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/"});
    const auto sent = run.Of("web_request");
    const auto answered = run.Of("web_result");
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(sent[0]["url"], server.Url("/"));
    EXPECT_EQ(answered[0]["result"], "Success");
    EXPECT_EQ(answered[0]["status"], 200);
    EXPECT_NEAR(answered[0]["t"].get<double>() - sent[0]["t"].get<double>(), 0.5, 1.0 / 60);
    ASSERT_EQ(run.Of("connectivity").size(), 1u);
    EXPECT_EQ(run.Of("connectivity")[0]["online"], true);
    ASSERT_EQ(run.Of("review").size(), 1u);
    EXPECT_EQ(run.Of("review")[0]["reason"], "no store review on this platform");

    // The log holds the request's address, so both runs must use the same server to come out byte
    // for byte equal.
    const GameRun again = Play(temp, 9, true, {"--connectivity-url", server.Url("/")}, "again.jsonl");
    EXPECT_EQ(test::ReadFile(temp.Path() / "again.jsonl"), test::ReadFile(temp.Path() / "events.jsonl"));
}

// Headless, a late answer is waited for: the log does not depend on the server's pace.
TEST(ReviewPromptScenarioTest, HeadlessALateAnswerStillArrivesHalfASecondAfterItsRequest) {
    const test::TempDir temp;
    LoopbackHttpServer server;
    const GameRun run = Play(temp, 9, true, {"--connectivity-url", server.Url("/delay/1")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.Of("web_request").size(), 1u);
    ASSERT_EQ(run.Of("web_result").size(), 1u);
    EXPECT_EQ(run.Of("web_result")[0]["result"], "Success");
    EXPECT_NEAR(run.Of("web_result")[0]["t"].get<double>() - run.Of("web_request")[0]["t"].get<double>(), 0.5, 1.0 / 60);
}

TEST(ReviewPromptScenarioTest, OtherLevelsSendNothing) {
    LoopbackHttpServer server;
    // The levels on either side of index 9, and a negative one. One server serves the whole loop,
    // so the last check covers all three runs.
    for (int idx : {8, 10, -1}) {
        const test::TempDir temp;
        const GameRun run = Play(temp, idx, false, {"--connectivity-url", server.Url("/")});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // Without a win, the missing request below would prove nothing.
        ASSERT_EQ(run.Of("in_game_state").back()["state"], "LevelComplete") << idx;
        EXPECT_TRUE(run.Of("web_request").empty()) << idx;
        EXPECT_TRUE(run.Of("connectivity").empty()) << idx;
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST(ReviewPromptScenarioTest, WithoutAnAddressNoRequestIsMadeAndTheCheckIsOffline) {
    const test::TempDir temp;
    const GameRun run = Play(temp, 9, true, {});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.Of("web_request").empty());
    // The verdict is logged even when nothing is sent, so the script's wait for it is still met.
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
    // An error status means the server was reached, yet it still counts as offline. Without the
    // authority's certificate the connection fails before the server sees a request, so the list
    // at the end has two paths for three runs.
    const Case cases[] = {
        {{"--connectivity-url", server.Url("/"), "--connectivity-ca", tls.certificate.string()}, "Success", true},
        {{"--connectivity-url", server.Url("/status/500"), "--connectivity-ca", tls.certificate.string()}, "ProtocolError", false},
        {{"--connectivity-url", server.Url("/")}, "ConnectionError", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const GameRun run = Play(temp, 9, true, c.args, "tls" + std::to_string(n++) + ".jsonl");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(run.Of("web_result").size(), 1u);
        EXPECT_EQ(run.Of("web_result")[0]["result"], c.result);
        EXPECT_EQ(run.Of("connectivity")[0]["online"], c.online);
    }
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/", "/status/500"}));
}

// The game as a window runs it (not headless), its frames stepped here, against a server
// that holds its answer until the test lets it go.
class ConnectivityCheckInAWindowTest : public ::testing::Test {
protected:
    void Open(const std::string& url) {
        RunOptions options;
        options.dataDir = temp.Sub("data");
        options.connectivityUrl = url;
        session = std::make_unique<GameSession>(options);
        session->Start();
        Play(0.5);
        session->GetManagers().rater->ConnectivityChecked.Connect([this](bool online) {
            verdicts.push_back(online);
            verdictTimes.push_back(engine::Time::timeAsDouble);
        });
    }
    // The steps are not paced by a real clock: two seconds are 120 frames run back to back, which
    // may take far less real time.
    void Play(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) session->Step(1.0f / 60.0f);
    }
    // Wins level 10 as far as the review prompt can tell.
    void WinLevelTen() {
        // The index goes first, because the state change is what sets off the check.
        session->GetManagers().localData->SetCurLevelIdx(9);
        session->GetManagers().gameState->GotoLevelComplete();
    }
    // The cap only keeps a broken run from hanging.
    template <typename Done>
    void PlayUntil(Done done) {
        // Measured in wall-clock time, as the server answers in real time. On giving up this
        // returns without an error, so callers check the result themselves.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            session->Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    test::TempDir temp;
    LoopbackHttpServer server;
    // Declared after the server, so it is destroyed first and the server outlives the game.
    std::unique_ptr<GameSession> session;
    std::vector<bool> verdicts;
    std::vector<double> verdictTimes;
};

TEST_F(ConnectivityCheckInAWindowTest, FramesGoOnWhileTheAnswerIsOutAndItArrivesWhenItComes) {
    Open(server.Url("/hold"));
    WinLevelTen();
    const double sent = engine::Time::timeAsDouble;
    Play(2.0);
    // The frames above may have run faster than the request could reach the server, so wait for it
    // before checking that no verdict has come.
    PlayUntil([this] { return !server.Requests().empty(); });
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/hold"});
    EXPECT_TRUE(verdicts.empty()) << "no verdict before the server has answered";
    server.Release();
    PlayUntil([this] { return !verdicts.empty(); });
    ASSERT_EQ(verdicts, std::vector<bool>{true});
    // The verdict comes with the real answer, not at the fixed half second of a headless run.
    EXPECT_GT(verdictTimes[0], sent + 2.0);
}

TEST_F(ConnectivityCheckInAWindowTest, ClosingDuringACheckDoesNotWaitForTheServer) {
    Open(server.Url("/hold"));
    WinLevelTen();
    // The request must be out before the session is destroyed, or there would be no answer to wait
    // for.
    PlayUntil([this] { return !server.Requests().empty(); });
    ASSERT_EQ(server.Requests(), std::vector<std::string>{"/hold"});
    session.reset();
    EXPECT_TRUE(server.Answered().empty()) << "the game waited for the answer before it closed";
    EXPECT_TRUE(verdicts.empty());
}

}  // namespace
}  // namespace tavimo
