/*
 * Completes levels in the running game and checks when the rater sends its connectivity request,
 * which answers count as online and when the store is asked for a review. The tests go through
 * Complete, which enters the level-complete state and runs a second of game time, while handlers
 * connected in the fixture collect the outcome in verdicts and skipped. Requests go to a loopback
 * server or to a backend that answers on the spot. The request layer, the store review and the
 * platform are static state, so the fixture resets them around the tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Game/Common/GameRater.h"
#include "Scripts/Game/Common/GameStateManager.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "engine/platform/net/StoreReview.h"
#include "engine/platform/net/WebRequest.h"
#include "engine/platform/window/Application.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

using engine::RuntimePlatform;
using engine::WebRequestResult;
using test::LoopbackHttpServer;

// Answers every request at once with one result, as the network might end it; nothing is sent.
class AnsweringBackend : public engine::WebRequestBackend {
public:
    explicit AnsweringBackend(WebRequestResult result) : result_(result) {}
    void Get(const std::string&, const engine::WebRequestSettings&, Done done) override {
        // Only a connection error carries status 0. A protocol error comes with 200 here, so the
        // offline verdict expected for it has to rest on the result and not on the status code.
        done({result_, result_ == WebRequestResult::ConnectionError ? 0 : 200, "", ""});
    }
    // Get calls done before it returns, so no request is ever left to wait for.
    void WaitForAll() override {}

private:
    WebRequestResult result_;
};

// The real scene in play; each test completes a level and watches the rater's verdict.
class GameRaterTest : public test::GameFixture {
protected:
    GameRaterTest() {
        engine::WebRequest::Reset();
        // The held-back answer still arrives within the 1.0 that Complete runs.
        engine::WebRequest::SetDeliveryDelay(0.5);
        engine::StoreReview::Reset();
        game = LaunchIntoPlay();
        // The rater exists only once the game has launched, so the handlers are connected after
        // that and before a test completes its first level.
        game.rater->ConnectivityChecked.Connect([this](bool online) { verdicts.push_back(online); });
        game.rater->ReviewSkipped.Connect([this](const char* reason) { skipped.emplace_back(reason); });
    }
    ~GameRaterTest() override {
        engine::WebRequest::Reset();
        // A test that switched to Android would otherwise pass that platform on to the next one.
        engine::Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    }

    // Completes level `idx` and gives the check time to answer.
    void Complete(int idx, const std::string& url) {
        // Entering the level-complete state starts the check, so the URL and the level index have
        // to be in place first.
        game.rater->ConnectivityCheckUrl = url;
        game.localData->SetCurLevelIdx(idx);
        game.gameState->GotoLevelComplete();
        RunFor(1.0);
    }

    MainScene::Managers game;
    std::vector<bool> verdicts;
    std::vector<std::string> skipped;
};

TEST_F(GameRaterTest, OnlyTheTwoReviewLevelsSendARequest) {
    LoopbackHttpServer server;
    // Indices count from 0, so the tenth and twentieth levels are 9 and 19. The list holds the
    // neighbours of both, level 0 and the three tutorials.
    for (int idx : {8, 10, 0, -1, -2, -3, 18, 20}) Complete(idx, server.Url("/"));
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(verdicts.empty());

    Complete(9, server.Url("/level-10"));
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/level-10"});
    Complete(19, server.Url("/level-20"));
    Complete(9, server.Url("/level-10"));
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/level-10", "/level-20", "/level-10"}))
        << "nothing is remembered: a replay checks again";
}

TEST_F(GameRaterTest, OnlyAnErrorStatusOrNoAnswerCountsAsOffline) {
    const test::TempDir dir;
    const LoopbackHttpServer::Tls tls = LoopbackHttpServer::MakeCertificate(dir.Path());
    LoopbackHttpServer plain;
    LoopbackHttpServer secure(tls);
    const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::RefusingPort()) + "/";
    struct Case {
        std::string url;
        bool online;
        const char* reason;
    };
    // Four rows go to the plain server, two to the secure one and two reach neither, which the
    // request counts after the loop rely on. A 301 counts as online while 404, 500 and 502 do not.
    const Case cases[] = {
        {plain.Url("/"), true, "no store review on this platform"},
        {plain.Url("/status/301"), true, "no store review on this platform"},
        {plain.Url("/status/404"), false, "offline"},
        {plain.Url("/status/500"), false, "offline"},
        {refused, false, "offline"},
        {secure.Url("/"), true, "no store review on this platform"},
        {secure.Url("/status/502"), false, "offline"},
        {"", false, "offline"},
    };
    // The secure server's certificate is made by the test itself, so the client has to be told to
    // accept it before the secure rows can get an answer.
    engine::WebRequest::SetCaFile(tls.certificate.string());
    for (const Case& c : cases) {
        // With both lists emptied for each row, comparing them with a single element also proves
        // that a row gives exactly one verdict and one reason.
        verdicts.clear();
        skipped.clear();
        Complete(9, c.url);
        EXPECT_EQ(verdicts, std::vector<bool>{c.online}) << c.url;
        EXPECT_EQ(skipped, std::vector<std::string>{c.reason}) << c.url;
    }
    // One request for each row: neither an error status nor the 301 led to a second try.
    EXPECT_EQ(plain.Requests().size(), 4u);
    EXPECT_EQ(secure.Requests().size(), 2u);
    EXPECT_EQ(engine::StoreReview::GetRequestCount(), 0) << "not on Android";
}

// An answer that came but could not be read still shows the device is online.
TEST_F(GameRaterTest, EveryOutcomeButNoAnswerOrAnErrorStatusIsOnline) {
    struct Case {
        WebRequestResult result;
        bool online;
    };
    const Case cases[] = {{WebRequestResult::Success, true},
                          {WebRequestResult::DataProcessingError, true},
                          {WebRequestResult::ConnectionError, false},
                          {WebRequestResult::ProtocolError, false}};
    for (const Case& c : cases) {
        // An AnsweringBackend is built with one fixed answer, so each case installs its own.
        engine::WebRequest::UseBackend(std::make_unique<AnsweringBackend>(c.result));
        verdicts.clear();
        // This address is never contacted, because the backend ignores the URL.
        Complete(9, "http://127.0.0.1:9/");
        EXPECT_EQ(verdicts, std::vector<bool>{c.online}) << engine::ToString(c.result);
    }
}

TEST_F(GameRaterTest, OnAndroidTheStoreIsAskedOnlyWhenOnline) {
    // The fixture has already launched the game, so the platform has to be read when the review is
    // due and not just at launch.
    engine::Application::SetPlatform(RuntimePlatform::Android);
    LoopbackHttpServer server;
    Complete(9, server.Url("/status/503"));
    Complete(9, "");
    EXPECT_EQ(engine::StoreReview::GetRequestCount(), 0);
    EXPECT_EQ(skipped, (std::vector<std::string>{"offline", "offline"}));

    skipped.clear();
    Complete(9, server.Url("/"));
    EXPECT_EQ(engine::StoreReview::GetRequestCount(), 1);
    // This build has no store service, so its answer is an error and the flow ends there.
    EXPECT_EQ(skipped, std::vector<std::string>{"the store refused the review"});
}

}  // namespace
}  // namespace tavimo
