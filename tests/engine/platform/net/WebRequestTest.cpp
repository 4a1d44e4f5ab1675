/*
 * Runs WebRequest against loopback servers and checks what a caller sees: result, status code,
 * error text, observer events and the game time of delivery. A request goes out on Get, but its
 * answer is handed over while the game ticks, so the tests drive the frames themselves. The
 * settings and pending requests are static, which is why the fixture resets them before and after
 * each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/platform/net/WebRequest.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

using engine::WebRequest;
using engine::WebRequestResult;
using test::LoopbackHttpServer;

class WebRequestTest : public test::EngineFixture {
protected:
    WebRequestTest() { WebRequest::Reset(); }
    ~WebRequestTest() override { WebRequest::Reset(); }

    // Ticks until the request is answered; the cap only keeps a broken run from hanging.
    void TickUntilDone(const WebRequest::OperationPtr& request) {
        // Real time, not game time: the network answers by the wall clock, however many frames are
        // ticked meanwhile.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!request->IsDone() && std::chrono::steady_clock::now() < giveUp) {
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT returns from this helper only; the calling test goes on with its own
        // checks.
        ASSERT_TRUE(request->IsDone());
    }

    test::TempDir dir;
};

TEST_F(WebRequestTest, OutcomesOfPlainAndTlsRequests) {
    const LoopbackHttpServer::Tls tls = LoopbackHttpServer::MakeCertificate(dir.Path());
    LoopbackHttpServer plain;
    LoopbackHttpServer secure(tls);
    const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::RefusingPort()) + "/";
    const auto localFile = dir.Path() / "secret.txt";
    test::TempDir::WriteText(localFile, "not for the network\n");
    struct Case {
        std::string url;
        bool trustTestCa;
        WebRequestResult result;
        // Stays 0 when no HTTP answer arrived, as in the connection errors below.
        long status;
    };
    const Case cases[] = {
        {plain.Url("/"), false, WebRequestResult::Success, 200},
        {plain.Url("/status/204"), false, WebRequestResult::Success, 204},
        {plain.Url("/status/404"), false, WebRequestResult::ProtocolError, 404},
        {plain.Url("/status/503"), false, WebRequestResult::ProtocolError, 503},
        {refused, false, WebRequestResult::ConnectionError, 0},
        {secure.Url("/"), true, WebRequestResult::Success, 200},
        {secure.Url("/status/500"), true, WebRequestResult::ProtocolError, 500},
        // The test's certificate is in no system store: an unverified peer is no answer.
        {secure.Url("/"), false, WebRequestResult::ConnectionError, 0},
        // Only the web is spoken: an address setting cannot read local files.
        {"file://" + localFile.string(), false, WebRequestResult::ConnectionError, 0},
    };
    for (const Case& c : cases) {
        // The CA file is a shared setting, so each case sets it before its own Get; otherwise the
        // untrusted case would inherit the test's CA from the one before.
        WebRequest::SetCaFile(c.trustTestCa ? tls.certificate.string() : "");
        const auto request = WebRequest::Get(c.url);
        TickUntilDone(request);
        EXPECT_EQ(request->GetResult(), c.result) << c.url << " " << request->GetOutcome().error;
        EXPECT_EQ(request->GetOutcome().responseCode, c.status) << c.url;
        if (c.result == WebRequestResult::ConnectionError) {
            EXPECT_FALSE(request->GetOutcome().error.empty()) << c.url;
        }
    }
    // A 404 or 503 did reach the server and is listed; the refused port and the file address leave
    // no trace.
    EXPECT_EQ(plain.Requests(), (std::vector<std::string>{"/", "/status/204", "/status/404", "/status/503"}));
    EXPECT_EQ(secure.Requests(), (std::vector<std::string>{"/", "/status/500"}));
    EXPECT_EQ(secure.Requests().size(), 2u) << "the refused handshake never became a request";
}

TEST_F(WebRequestTest, AFixedDelayDeliversAtThatGameTimeWhenTheAnswerCameEarlier) {
    LoopbackHttpServer server;
    WebRequest::SetDeliveryDelay(0.5);
    std::vector<std::string> seen;
    // Notes the frame of each event, so that the end of the test can tell when it was sent and
    // when it was delivered.
    WebRequest::SetObserver([&](const engine::WebRequestOperation& op, bool done) {
        seen.push_back(std::string(done ? "done " : "sent ") + op.GetUrl() + " at " + std::to_string(engine::Time::frameCount));
    });
    // Moves the clock on first, so a delay wrongly counted from the start of the game would
    // deliver too early and be caught.
    RunFor(0.1);
    const std::int64_t sentFrame = engine::Time::frameCount;
    const double sentAt = engine::Time::timeAsDouble;
    const auto request = WebRequest::Get(server.Url("/"));
    // The server has it while game time stands still.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Sleeps without ticking, so the delay cannot run down while the request travels.
    while (server.Requests().empty() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(server.Requests().size(), 1u);
    // Ticks as long as the next frame would still end before the due time, and the request must
    // stay open throughout. Sent at 0.1, for example, it is due at 0.6, and the loop stops one
    // frame short of that. The 1e-9 absorbs rounding in the summed frame times.
    while (engine::Time::timeAsDouble + kFrame < sentAt + 0.5 - 1e-9) {
        Tick();
        ASSERT_FALSE(request->IsDone()) << "at " << engine::Time::timeAsDouble;
    }
    // This frame reaches the due time, so the answer must arrive in it and not one later.
    Tick();
    EXPECT_TRUE(request->IsDone());
    EXPECT_GE(engine::Time::timeAsDouble, sentAt + 0.5 - 1e-9);
    EXPECT_EQ(request->GetResult(), WebRequestResult::Success);
    // Exactly two events: sent in the frame of the Get, done in the frame just ticked.
    EXPECT_EQ(seen, (std::vector<std::string>{"sent " + server.Url("/") + " at " + std::to_string(sentFrame),
                                              "done " + server.Url("/") + " at " + std::to_string(engine::Time::frameCount)}));
}

TEST_F(WebRequestTest, AnEmptyAddressSendsNothingAndIsAConnectionError) {
    int observed = 0;
    WebRequest::SetObserver([&](const engine::WebRequestOperation&, bool) { ++observed; });
    const auto request = WebRequest::Get("");
    // Already done when Get returns, with no tick in between, so a caller waiting on it does not
    // hang.
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->GetResult(), WebRequestResult::ConnectionError);
    EXPECT_EQ(observed, 0);
}

TEST_F(WebRequestTest, AnAnswerPendingAtResetIsDropped) {
    LoopbackHttpServer server;
    const auto request = WebRequest::Get(server.Url("/"));
    WebRequest::Reset();
    // Ticking gives a leftover answer its chance to be delivered. The request held here must stay
    // open even so, which means that code waiting for IsDone across a Reset would wait forever.
    Tick(3);
    EXPECT_FALSE(request->IsDone());
}

}  // namespace
}  // namespace tavimo
