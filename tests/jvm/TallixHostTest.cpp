/*
 * Calls Tallix::loadTallix against a loopback HTTP server and checks both ends: the query the
 * server received and the status the callback got. The host texts are set first, then the load
 * starts, then the fixture pumps the HTTP client and the main-thread queue until recordStatus has
 * stored something. The statuses live in a file-level vector that SetUp empties, so one test's
 * status cannot end the next test's wait.
 */
#include <chrono>
#include <nlohmann/json.hpp>

#include "Tallix/Tallix.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/network/HttpClient.h"
#include "jvm/JvmTestSupport.h"
#include "support/LoopbackServer.h"

using testsupport::LoopbackServer;
using testsupport::ScriptedReply;

namespace {
std::vector<int> gStatuses;
void recordStatus(int status) { gStatuses.push_back(status); }

class TallixHostTest : public testsupport::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        gStatuses.clear();
    }
    // Gives up after 20 seconds without failing by itself; gStatuses is then still empty and the
    // caller's comparison reports it.
    static void pumpUntilCalled() {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (gStatuses.empty() && std::chrono::steady_clock::now() < giveUp) {
            engine::network::HttpClient::getInstance()->poll(50);
            engine::MainThreadQueue::runPending();
        }
    }
};

// The whole road: host texts through JNI, the request to the service, the stored reply.
TEST_F(TallixHostTest, LoadSendsTheHostTextsAndStoresTheReply) {
    LoopbackServer server({ScriptedReply::json(R"({"status": 200, "3": [{"ad_network_id": "5", "frequency": "30"}]})")},
                          "tallix", "Zq8Xw2Lp", true);
    ASSERT_TRUE(server.started());
    engine::Settings::set("RG_TALLIX_BASE_URL", server.baseUrl());
    engine::Settings::set("RG_TALLIX_PASSWORD", "Zq8Xw2Lp");
    host::JavaHostControl::setTallixTexts("2.1 (β)", "端末 #1&platform_id=9");

    Tallix::loadTallix(recordStatus);
    pumpUntilCalled();

    EXPECT_EQ(gStatuses, std::vector<int>{200});
    EXPECT_EQ(Tallix::getAdNetwork("3", 0), 5);
    EXPECT_TRUE(engine::Log::capturedContains("Tallix:VersionNo:2.1 (β)"));
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]["query"]["version_no"], nlohmann::json::array({"2.1 (β)"}));
    // Unescaped, the &platform_id=9 in this text would arrive as a second platform_id; the
    // one-element arrays here and below show that it stayed inside unique_id.
    EXPECT_EQ(seen[0]["query"]["unique_id"], nlohmann::json::array({"端末 #1&platform_id=9"}));
    EXPECT_EQ(seen[0]["query"]["platform_id"], nlohmann::json::array({"2"}));
}

TEST_F(TallixHostTest, NullHostTextsStillSendTheRequestWithEmptyValues) {
    LoopbackServer server({ScriptedReply::json(R"({"status": 402})")});
    ASSERT_TRUE(server.started());
    engine::Settings::set("RG_TALLIX_BASE_URL", server.baseUrl());
    host::JavaHostControl::setTallixTexts(std::nullopt, std::nullopt);

    Tallix::loadTallix(recordStatus);
    pumpUntilCalled();

    EXPECT_EQ(gStatuses, std::vector<int>{402});
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    // A null text keeps its key with nothing after the equals sign; the raw string pins the order
    // of the keys too.
    EXPECT_EQ(seen[0]["raw_query"], "unique_id=&platform_id=2&version_no=");
}

}  // namespace
