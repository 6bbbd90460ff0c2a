#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "Tallix/Tallix.h"
#include "Tallix/TallixJson.h"
#include "Tallix/TallixRequest.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Settings.h"
#include "engine/network/HttpClient.h"
#include "support/LoopbackServer.h"

using testsupport::LoopbackServer;
using testsupport::ScriptedReply;

namespace {
std::vector<int> gStatuses;
void recordStatus(int status) { gStatuses.push_back(status); }

constexpr const char* kUser = "tallix";
constexpr const char* kPassword = "Zq8Xw2Lp";

// A reply carrying type "3" with one entry (network 5 at 30 %) and release status 1.
std::string replyWithStatus(const nlohmann::json& status) {
    return nlohmann::json{
        {"status", status}, {"3", {{{"ad_network_id", "5"}, {"frequency", "30"}}}}, {"release_status", "1"}}
        .dump();
}

class TallixTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Settings::set("RG_TALLIX_USER", kUser);
        engine::Settings::set("RG_TALLIX_PASSWORD", kPassword);
        gStatuses.clear();
        engine::Log::startCapture();
    }

    void useServer(const LoopbackServer& server) { engine::Settings::set("RG_TALLIX_BASE_URL", server.baseUrl()); }

    // Runs the frame loop's network and queue work until the callback ran, then a little more
    // to show it runs only once.
    static void pumpUntilCalled(size_t expectedCalls = 1) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (gStatuses.size() < expectedCalls && std::chrono::steady_clock::now() < giveUp) {
            engine::network::HttpClient::getInstance()->poll(50);
            engine::MainThreadQueue::runPending();
        }
        engine::network::HttpClient::getInstance()->poll();
        engine::MainThreadQueue::runPending();
        EXPECT_EQ(gStatuses.size(), expectedCalls);
    }

    static int load(const std::string& version = "1.0.0", const std::string& uniqueId = "abc") {
        size_t before = gStatuses.size();
        Tallix::requestConfiguration(version, uniqueId, recordStatus);
        pumpUntilCalled(before + 1);
        return gStatuses.empty() ? -1 : gStatuses.back();
    }

    static void expectNothingStored() {
        EXPECT_TRUE(Tallix::getAdSetting().empty());
        EXPECT_EQ(Tallix::getAdNetwork("3", 0), -99);
        EXPECT_EQ(Tallix::getReleaseStatus(), -99);
    }
};

TEST_F(TallixTest, EachServiceStatusIsStoredOrNotAndPassedToTheCallback) {
    struct Case {
        nlohmann::json status;
        int code;  // what the callback receives
        bool stored;
        const char* logLine;
    };
    const Case cases[] = {
        {200, 200, true, "Tallix:新規バージョンを追加しました"},
        {201, 201, true, "Tallix:parse json"},
        {401, 401, false, "Tallix:アプリが登録されていません"},
        {402, 402, false, "Tallix:パラメーターが足りません"},
        {403, 403, true, "Tallix:広告設定がありません"},
        {404, 404, false, "Tallix:新規バージョンの保存に失敗しました"},
        {405, 405, false, "Tallix:バージョンの保存に失敗しました"},
        {299, 299, false, "Tallix:json data:{"},
        // A status that is not a number counts as 0; a fractional one by its integer part.
        {"200", 0, false, "Tallix:json data:{"},
        {true, 0, false, "Tallix:json data:{"},
        {200.0, 200, true, "Tallix:新規バージョンを追加しました"},
    };
    std::vector<ScriptedReply> script;
    for (const Case& c : cases) script.push_back(ScriptedReply::json(replyWithStatus(c.status)));
    LoopbackServer server(script, kUser, kPassword, true);
    ASSERT_TRUE(server.started());
    useServer(server);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.status.dump());
        Tallix::reset();
        engine::Log::clearCaptured();
        EXPECT_EQ(load(), c.code);
        EXPECT_TRUE(Tallix::isLoaded());
        EXPECT_TRUE(engine::Log::capturedContains(c.logLine));
        // Every reply is logged parsed once; 201 logs it a second time as its own line.
        size_t parsedLogs = 0;
        for (const std::string& line : engine::Log::captured()) parsedLogs += line.rfind("Tallix:parse json\n", 0) == 0;
        EXPECT_EQ(parsedLogs, c.code == 201 ? 2u : 1u);
        EXPECT_TRUE(engine::Log::capturedContains("Tallix load success"));
        EXPECT_FALSE(engine::Log::capturedContains("Tallix load failure"));
        if (c.stored) {
            EXPECT_EQ(Tallix::getAdNetwork("3", 0), 5);
            EXPECT_EQ(Tallix::getFrequency("3", 0), 30);
            EXPECT_EQ(Tallix::getFrequency("3", 1), -99);
            EXPECT_EQ(Tallix::getAdNetwork("1", 0), -99);
            EXPECT_EQ(Tallix::getAdTypeCount("3"), 1);
            EXPECT_EQ(Tallix::getReleaseStatus(), 1);
        } else {
            expectNothingStored();
        }
    }
    for (const auto& request : server.requests()) EXPECT_TRUE(request["auth_ok"].get<bool>());
}

TEST_F(TallixTest, RepliesWithoutAStatusGive600AndLogFailure) {
    const char* bodies[] = {
        "<html><body>502 Bad Gateway</body></html>", R"({"1": []})", R"({"status": null})", "null", "", "[200]"};
    std::vector<ScriptedReply> script;
    for (const char* body : bodies) script.push_back(ScriptedReply::json(body));
    LoopbackServer server(script);
    ASSERT_TRUE(server.started());
    useServer(server);
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        engine::Log::clearCaptured();
        EXPECT_EQ(load(), 600);
        expectNothingStored();
        EXPECT_TRUE(engine::Log::capturedContains("Tallix:jsonのパースor取得に失敗しました"));
        EXPECT_TRUE(engine::Log::capturedContains("Tallix load failure"));
        EXPECT_FALSE(engine::Log::capturedContains("Tallix load success"));
    }
}

// A reply with a status whose "x" holds `levels` nested arrays (so the reply is levels + 1 deep).
std::string replyNesting(size_t levels, const std::string& inside = "") {
    return R"({"status": 200, "x": )" + std::string(levels, '[') + inside + std::string(levels, ']') + "}";
}

TEST_F(TallixTest, RepliesNestedFarDeeperThanAConfigurationAreRefusedUnread) {
    struct Case {
        const char* name;
        std::string body;
        int code;
    };
    const Case cases[] = {
        // About 600 kB, under the size limit; parsing, logging or freeing it would overflow the stack.
        {"300,000 nested arrays", std::string(300000, '[') + std::string(300000, ']'), 600},
        {"deep arrays under a status", replyNesting(200000), 600},
        {"deep objects",
         [] {
             std::string deep;
             for (int i = 0; i < 100000; ++i) deep += R"({"a":)";
             return deep + R"({"status": 200})" + std::string(100000, '}');
         }(),
         600},
        {"one level past the bound", replyNesting(TallixJson::kMaxNesting), 600},
        {"at the bound", replyNesting(TallixJson::kMaxNesting - 1), 200},
        {"brackets inside texts do not count", replyNesting(1, std::string("\"").append(1000, '[').append("\\\"[\"")),
         200},
    };
    std::vector<ScriptedReply> script;
    for (const Case& c : cases) script.push_back(ScriptedReply::json(c.body));
    LoopbackServer server(script);
    ASSERT_TRUE(server.started());
    useServer(server);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tallix::reset();
        engine::Log::clearCaptured();
        EXPECT_EQ(load(), c.code);
        EXPECT_TRUE(Tallix::isLoaded());
        if (c.code == 600) {
            expectNothingStored();
            EXPECT_TRUE(engine::Log::capturedContains("Tallix:jsonのパースor取得に失敗しました"));
            EXPECT_TRUE(engine::Log::capturedContains("Tallix load failure"));
        } else {
            EXPECT_TRUE(engine::Log::capturedContains("Tallix load success"));
        }
    }
}

TEST_F(TallixTest, TransportFailuresGive601AndLogFailure) {
    struct Case {
        const char* name;
        ScriptedReply reply;
    };
    engine::Settings::set("RG_HTTP_TOTAL_TIMEOUT_S", "1");
    const Case cases[] = {
        {"never answers", ScriptedReply::inMode("hang")},
        {"reply far larger than any configuration", ScriptedReply::inMode("large", 8 * 1024 * 1024)},
        {"connection dropped", ScriptedReply::inMode("drop")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server({c.reply});
        ASSERT_TRUE(server.started());
        useServer(server);
        engine::Log::clearCaptured();
        EXPECT_EQ(load(), 601);
        expectNothingStored();
        EXPECT_TRUE(engine::Log::capturedContains("Tallix load failure"));
        EXPECT_FALSE(engine::Log::capturedContains("Tallix load success"));
    }
}

TEST_F(TallixTest, RefusedConnectionGives601) {
    engine::Settings::set("RG_TALLIX_BASE_URL", "http://127.0.0.1:" + std::to_string(LoopbackServer::unusedPort()));
    EXPECT_EQ(load(), 601);
    expectNothingStored();
    EXPECT_TRUE(engine::Log::capturedContains("Tallix load failure"));
    EXPECT_FALSE(engine::Log::capturedContains("Tallix load success"));
}

TEST_F(TallixTest, QueryValuesArriveIntactAndCredentialsStayOutOfUrlAndLog) {
    LoopbackServer server({ScriptedReply::json(replyWithStatus(200))}, kUser, kPassword, true);
    ASSERT_TRUE(server.started());
    useServer(server);
    const std::string uniqueId = "id&platform_id=1#frag ユーザー 1";
    const std::string version = "1.0 β?x=y";
    EXPECT_EQ(load(version, uniqueId), 200);

    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    const auto& r = seen[0];
    EXPECT_EQ(r["path"], "/tallix/Applications/getInfo");
    EXPECT_EQ(r["query"]["unique_id"], nlohmann::json::array({uniqueId}));
    EXPECT_EQ(r["query"]["platform_id"], nlohmann::json::array({"2"}));
    EXPECT_EQ(r["query"]["version_no"], nlohmann::json::array({version}));
    EXPECT_TRUE(r["auth_ok"].get<bool>());
    EXPECT_EQ(r["headers"]["Content-Type"], "application/json; charset=utf-8");

    EXPECT_TRUE(
        engine::Log::capturedContains("Tallix.requestURL:" + server.baseUrl() + "/tallix/Applications/getInfo?"));
    EXPECT_FALSE(engine::Log::capturedContains(kPassword));
    EXPECT_EQ(std::string(r["raw_query"]).find(kPassword), std::string::npos);
}

TEST_F(TallixTest, WrongPasswordMeansTheServiceRefusesWith600) {
    LoopbackServer server({ScriptedReply::json(replyWithStatus(200))}, kUser, "another1", true);
    ASSERT_TRUE(server.started());
    useServer(server);
    EXPECT_EQ(load(), 600);
    expectNothingStored();
}

TEST_F(TallixTest, OverlongUrlIsRefusedWithoutARequest) {
    LoopbackServer server({ScriptedReply::json(replyWithStatus(200))});
    ASSERT_TRUE(server.started());
    useServer(server);
    EXPECT_EQ(load("1.0", std::string(400, '&')), 601);  // each "&" becomes three characters
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(engine::Log::capturedContains("Tallix load failure"));
}

TEST_F(TallixTest, BaseUrlMustBeHttpsUnlessLoopback) {
    struct Case {
        const char* base;
        bool accepted;
    };
    const Case cases[] = {
        {"https://config.example", true},
        {"https://config.example/", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost:9", true},
        {"http://config.example", false},
        {"ftp://config.example", false},
        {"", false},
        {"config.example", false},
        {"https://config.example/api", true},
        // The credentials travel only through the client's authentication, never in the URL.
        {"https://tallix:Zq8Xw2Lp@config.example", false},
        {"http://127.0.0.1@config.example", false},
        {"https://config.example/?a=1", false},
        {"https://config.example#top", false},
    };
    for (const Case& c : cases) {
        engine::Settings::set("RG_TALLIX_BASE_URL", c.base);
        engine::Log::clearCaptured();
        auto url = TallixRequest::buildUrl("1", "2");
        EXPECT_EQ(url.has_value(), c.accepted) << c.base;
        EXPECT_FALSE(engine::Log::capturedContains(kPassword)) << c.base;
        if (url) {
            EXPECT_EQ(url->find("//tallix"), std::string::npos) << *url;
        }
    }
}

TEST_F(TallixTest, NullCallbackIsFine) {
    engine::Settings::set("RG_TALLIX_BASE_URL", "http://127.0.0.1:" + std::to_string(LoopbackServer::unusedPort()));
    Tallix::requestConfiguration("1", "2", nullptr);
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!Tallix::isLoaded() && std::chrono::steady_clock::now() < giveUp)
        engine::network::HttpClient::getInstance()->poll(50);
    EXPECT_TRUE(Tallix::isLoaded());
}

// Reading rules of the stored configuration, without the network.
TEST(TallixConfigurationTest, EntriesConvertLikeAtoiAndWrongKindsCountAsZero) {
    Tallix::setJsonData(nlohmann::json::parse(R"({
        "1": [{"ad_network_id": 5}, {"ad_network_id": "12abc", "frequency": " 40"}, 7, {"frequency": "-3"}],
        "2": "not a list",
        "3": [],
        "4": [{"ad_network_id": "1", "frequency": "10"}, null, {"ad_network_id": "9"}],
        "release_status": 2
    })"));
    EXPECT_EQ(Tallix::getAdNetwork("1", 0), 0);
    EXPECT_EQ(Tallix::getFrequency("1", 0), 0);
    EXPECT_EQ(Tallix::getAdNetwork("1", 1), 12);
    EXPECT_EQ(Tallix::getFrequency("1", 1), 40);
    EXPECT_EQ(Tallix::getAdNetwork("1", 2), 0);
    EXPECT_EQ(Tallix::getFrequency("1", 3), -3);
    EXPECT_EQ(Tallix::getAdTypeCount("1"), 4);
    EXPECT_EQ(Tallix::getAdTypeCount("2"), 0);
    EXPECT_EQ(Tallix::getAdTypeCount("3"), 0);
    EXPECT_EQ(Tallix::getAdNetwork("3", 0), -99);
    // A null element ends the list.
    EXPECT_EQ(Tallix::getAdTypeCount("4"), 1);
    EXPECT_EQ(Tallix::getAdTypeCount("5"), 0);
    EXPECT_EQ(Tallix::getReleaseStatus(), 0);  // a number, not a text
}

TEST(TallixConfigurationTest, TypesTheReplyDoesNotCarryKeepTheirEntries) {
    Tallix::setJsonData(nlohmann::json::parse(R"({"1": [{"ad_network_id": "5"}], "3": [{"frequency": "30"}]})"));
    Tallix::setJsonData(nlohmann::json::parse(R"({"3": [{"frequency": "70"}, {"frequency": "80"}], "1": null})"));
    EXPECT_EQ(Tallix::getAdNetwork("1", 0), 5);
    EXPECT_EQ(Tallix::getFrequency("3", 0), 70);
    EXPECT_EQ(Tallix::getFrequency("3", 1), 80);
    EXPECT_EQ(Tallix::getReleaseStatus(), -99);
}

TEST(TallixConfigurationTest, HostQueriesWithoutAJvmAnswerEmptyTexts) {
    EXPECT_EQ(Tallix::getVersionNo(), "");
    EXPECT_EQ(Tallix::getUniqueId(), "");
}

}  // namespace
