/*
 * Runs real transfers against a scripted loopback server and checks what the response handler
 * receives. Many tests go through fetch, which sends one GET, polls the client until the handler
 * has run and returns the response the handler left in the fixture. The client is a process-wide
 * singleton, while the call count and the stored response belong to the fixture. An HTTP error
 * status still counts as a successful transfer; a timeout, a dropped connection or a refused
 * redirect does not. The last test leaves the polling to the director's frame loop.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "support/LoopbackServer.h"

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;
using testsupport::LoopbackServer;
using testsupport::ScriptedReply;

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    // Capture has to be on before a request is sent, because the check for a leaked password looks
    // through the captured log.
    void SetUp() override { engine::Log::startCapture(); }

    // Sends a GET and polls the client until its handler ran; counts handler calls.
    HttpResponse fetch(const std::string& url, const std::function<void(HttpRequest&)>& setUp = {}) {
        auto* request = new HttpRequest();
        request->setUrl(url);
        if (setUp) setUp(*request);
        // The response is copied into the fixture so that it can be read after the handler has
        // returned.
        request->setHandler([this](const HttpResponse& r) {
            ++calls_;
            response_ = r;
        });
        HttpClient::getInstance()->send(request);
        request->release();  // the client keeps it alive until the handler ran
        // Waits for the first call since calls_ was last zero. With a count left over from an
        // earlier fetch it would return at once, without a new response.
        pumpUntil([this] { return calls_ > 0; });
        // More polls must not run the handler again.
        HttpClient::getInstance()->poll();
        EXPECT_EQ(calls_, 1);
        // If the handler never ran, the count check above has already failed; the default response
        // spares the caller an empty optional.
        return response_.value_or(HttpResponse{});
    }

    // Tests the condition before each poll, so one that already holds costs no poll. After 20
    // seconds it returns without reporting anything, so each caller must check for itself that the
    // condition was reached.
    static void pumpUntil(const std::function<bool()>& done) {
        auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < give_up) HttpClient::getInstance()->poll(50);
    }

    int calls_ = 0;
    std::optional<HttpResponse> response_;
};

TEST_F(HttpClientTest, GetCarriesHeadersAndBasicAuthAndReturnsStatusAndBody) {
    LoopbackServer server({ScriptedReply::json(R"({"ok":true})")}, "tallix", "pa55word", true);
    ASSERT_TRUE(server.started());
    HttpResponse r = fetch(server.baseUrl() + "/info?x=1", [](HttpRequest& q) {
        q.setHeaders({"Content-Type: application/json; charset=utf-8"});
        q.setBasicAuth("tallix", "pa55word");
    });
    EXPECT_TRUE(r.succeeded);
    EXPECT_EQ(r.statusCode, 200);
    EXPECT_EQ(r.body, R"({"ok":true})");
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0]["auth_ok"].get<bool>());
    // The recorded path leaves out the query: a request for /info?x=1 is seen as /info.
    EXPECT_EQ(seen[0]["path"], "/info");
    EXPECT_EQ(seen[0]["headers"]["Content-Type"], "application/json; charset=utf-8");
}

TEST_F(HttpClientTest, WrongPasswordIsAnHttpReplyNotATransportFailureAndIsNeverLogged) {
    LoopbackServer server({ScriptedReply::json("never")}, "tallix", "right", true);
    ASSERT_TRUE(server.started());
    HttpResponse r = fetch(server.baseUrl() + "/", [](HttpRequest& q) { q.setBasicAuth("tallix", "wr0ng-secret"); });
    // The server did answer, so the transfer succeeded; a caller learns of the rejected password
    // from the status code alone.
    EXPECT_TRUE(r.succeeded);
    EXPECT_EQ(r.statusCode, 401);
    EXPECT_FALSE(engine::Log::capturedContains("wr0ng-secret"));
}

TEST_F(HttpClientTest, StatusesOtherThan200PassThroughWithTheirBody) {
    LoopbackServer server({ScriptedReply::with(500, "<html>oops</html>")});
    ASSERT_TRUE(server.started());
    HttpResponse first = fetch(server.baseUrl() + "/a");
    EXPECT_TRUE(first.succeeded);
    EXPECT_EQ(first.statusCode, 500);
    EXPECT_EQ(first.body, "<html>oops</html>");
}

TEST_F(HttpClientTest, TransportFailuresReachTheHandlerOnceWithAReason) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        const char* reasonFragment;
    };
    const Case cases[] = {
        {"never answers", ScriptedReply::inMode("hang"), ""},
        {"connection dropped", ScriptedReply::inMode("drop"), ""},
        {"reply far too large", ScriptedReply::inMode("large", 5 * 1024 * 1024), "reply larger than"},
    };
    // Must be set before the requests go out. The large case asks for 5 * 1024 * 1024 = 5242880
    // bytes, 80 times this limit.
    engine::Settings::set("RG_HTTP_MAX_REPLY_BYTES", "65536");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both fields must be cleared for each case. With calls_ still at 1, fetch would stop
        // waiting at once and hand back the previous case's response.
        calls_ = 0;
        response_.reset();
        LoopbackServer server({c.reply});
        ASSERT_TRUE(server.started());
        // Short timeouts let the server that never answers fail long before pumpUntil gives up
        // after 20 seconds.
        HttpResponse r = fetch(server.baseUrl() + "/", [](HttpRequest& q) { q.setTimeoutsMs(2000, 400); });
        EXPECT_FALSE(r.succeeded);
        EXPECT_FALSE(r.errorText.empty());
        EXPECT_NE(r.errorText.find(c.reasonFragment), std::string::npos) << r.errorText;
    }
}

TEST_F(HttpClientTest, RefusedConnectionFails) {
    int port = LoopbackServer::unusedPort();
    ASSERT_GT(port, 0);
    HttpResponse r = fetch("http://127.0.0.1:" + std::to_string(port) + "/");
    EXPECT_FALSE(r.succeeded);
    EXPECT_FALSE(r.errorText.empty());
}

TEST_F(HttpClientTest, MalformedUrlFailsThroughTheHandler) {
    // Even a URL that cannot be requested is reported through the handler, so callers need no
    // second error path; fetch also checks that the call comes exactly once.
    HttpResponse r = fetch("not a url at all");
    EXPECT_FALSE(r.succeeded);
}

TEST_F(HttpClientTest, RedirectOnTheSameHostIsFollowedWithTheCredentials) {
    // The redirect's own page must not reach the handler ahead of the final reply.
    LoopbackServer server(
        {ScriptedReply::redirect("/next?y=2", "<p>Moved to /next</p>"), ScriptedReply::json("arrived")}, "u", "p",
        true);
    ASSERT_TRUE(server.started());
    HttpResponse r = fetch(server.baseUrl() + "/first", [](HttpRequest& q) { q.setBasicAuth("u", "p"); });
    EXPECT_TRUE(r.succeeded);
    EXPECT_EQ(r.statusCode, 200);
    EXPECT_EQ(r.body, "arrived");
    auto seen = server.requests();
    // One request for the redirect and one for its target, although the handler ran once.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1]["path"], "/next");
    EXPECT_TRUE(seen[1]["auth_ok"].get<bool>());
}

TEST_F(HttpClientTest, RedirectToAnotherHostIsRefused) {
    // The target is a loopback address too, so the refusal comes from the host being different,
    // not from leaving the machine.
    LoopbackServer server({ScriptedReply::redirect("http://127.0.0.2:9/elsewhere")});
    ASSERT_TRUE(server.started());
    HttpResponse r = fetch(server.baseUrl() + "/first", [](HttpRequest& q) { q.setBasicAuth("u", "p"); });
    EXPECT_FALSE(r.succeeded);
    EXPECT_NE(r.errorText.find("another host"), std::string::npos);
    // The refusal comes after the first reply: this server was asked once and the handler still
    // got a failure.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(HttpClientTest, HandlerMaySendTheNextRequest) {
    LoopbackServer server({ScriptedReply::json("one"), ScriptedReply::json("two")});
    ASSERT_TRUE(server.started());
    std::vector<std::string> bodies;
    auto* first = new HttpRequest();
    first->setUrl(server.baseUrl() + "/1");
    // Runs while the client is delivering the first response, so send must cope with being called
    // from inside a handler. The lambdas hold references to bodies and server, which therefore
    // have to outlive both transfers.
    first->setHandler([&](const HttpResponse& r) {
        bodies.push_back(r.body);
        auto* second = new HttpRequest();
        second->setUrl(server.baseUrl() + "/2");
        second->setHandler([&](const HttpResponse& r2) { bodies.push_back(r2.body); });
        HttpClient::getInstance()->send(second);
        second->release();
    });
    HttpClient::getInstance()->send(first);
    first->release();
    // Waits for two bodies, since the first handler's return is only half of the chain.
    pumpUntil([&] { return bodies.size() >= 2; });
    EXPECT_EQ(bodies, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(HttpClient::getInstance()->pendingCount(), 0u);
}

TEST_F(HttpClientTest, CancelAllRunsEachHandlerOnceWithAFailure) {
    // A server that never replies keeps the transfer open, so cancelAll has something to cancel.
    LoopbackServer server({ScriptedReply::inMode("hang")});
    ASSERT_TRUE(server.started());
    auto* request = new HttpRequest();
    request->setUrl(server.baseUrl() + "/");
    request->setHandler([this](const HttpResponse& r) {
        ++calls_;
        response_ = r;
    });
    HttpClient::getInstance()->send(request);
    request->release();
    // Gives the transfer a chance to start, so that cancelling meets a request already under way.
    HttpClient::getInstance()->poll(50);
    HttpClient::getInstance()->cancelAll();
    // A poll after the cancellation must not deliver a second result; the count stays at 1.
    HttpClient::getInstance()->poll();
    EXPECT_EQ(calls_, 1);
    ASSERT_TRUE(response_.has_value());
    EXPECT_FALSE(response_->succeeded);
}

}  // namespace

namespace {

// On the frame loop nobody polls by hand: the director's scheduler does, while needed.
TEST_F(HttpClientTest, TheFrameLoopPollsWhileATransferRuns) {
    LoopbackServer server({ScriptedReply::json("framed")});
    ASSERT_TRUE(server.started());
    auto* client = HttpClient::getInstance();
    auto* request = new HttpRequest();
    request->setUrl(server.baseUrl() + "/");
    request->setHandler([this](const HttpResponse& r) {
        ++calls_;
        response_ = r;
    });
    client->send(request);
    request->release();
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    // Sending adds the one timer that does the polling. The exact counts here and at the end rely
    // on nothing else being scheduled.
    EXPECT_EQ(scheduler->timerCount(), 1u);

    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (calls_ == 0 && std::chrono::steady_clock::now() < giveUp) {
        // Waits for network activity instead of spinning through frames; the handler is left to
        // mainLoop.
        client->waitForActivity(50);
        engine::Director::getInstance()->mainLoop(1.0f / 60);
    }
    // Stops the test here if the wait ran out, because the next line dereferences response_.
    ASSERT_EQ(calls_, 1);
    EXPECT_EQ(response_->body, "framed");
    // One more frame lets the idle client give up its timer, and shows that the handler is not run
    // again.
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(scheduler->timerCount(), 0u);
    EXPECT_EQ(calls_, 1);
}

}  // namespace
