/*
 * Checks how a placement name is turned into a percentage and a network id, and how the manager
 * uses them to load, show and hide ads. A lookup reads the stored configuration and falls back to
 * a default for the placement. For a show by probability, the rate is first lowered early in a
 * first playthrough and then compared with a scripted draw. Results are read from return values,
 * captured log lines and recorded host calls. Once advertising is removed, showing stops but the
 * banner can still be hidden.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Common/DataManager.h"
#include "Host/AdManager.h"
#include "Tallix/Tallix.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "host/calls/HostCallLog.h"
#include "host/nend/NendAdModule.h"
#include "support/TempDir.h"

using Ads::AdManager;

namespace {

// A configuration whose every value differs from the defaults: type "3" index i has network
// 20 + i (index 1: nend, index 5: 3, an unknown id) and percentage 40 + i.
void storeFullConfiguration() {
    nlohmann::json inters = nlohmann::json::array();
    for (int i = 0; i <= 8; ++i) {
        // Index 0 gives network 20 and percentage 40, index 1 gives 5 and 41, index 5 gives 3 and
        // 45. Both numbers are stored as strings.
        int network = i == 1 ? 5 : (i == 5 ? 3 : 20 + i);
        inters.push_back({{"ad_network_id", std::to_string(network)}, {"frequency", std::to_string(40 + i)}});
    }
    // Type "5" holds a percentage but no network, and types "1", "2" and "4" hold networks but no
    // percentage, so the missing half must come from the default. In type "4", index 0 serves
    // wall_1 and index 1 serves wall_2.
    Tallix::setJsonData({{"1", {{{"ad_network_id", "0"}}}},
                         {"2", {{{"ad_network_id", "1"}}}},
                         {"3", inters},
                         {"4", {{{"ad_network_id", "7"}}, {{"ad_network_id", "8"}}}},
                         {"5", {{{"frequency", "55"}}}}});
}

class AdManagerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::startCapture(); }

    static common::DataManager& data() { return *common::DataManager::getInstance(); }
    static size_t nendCalls(const std::string& method) {
        size_t n = 0;
        for (const auto& c : host::HostCallLog::callsOf("nend")) n += c.method == method;
        return n;
    }

    testsupport::StoreSandbox sandbox_;
};

TEST_F(AdManagerTest, PlacementTableWithAndWithoutConfiguration) {
    struct Row {
        const char* placement;
        int percentDefault, networkDefault;
        int percentConfigured, networkConfigured;
    };
    // The placements from inters_scratch to inters_seting take type "3" by position, 0 to 8:
    // inters_quest is index 7, hence 47 and 27. An unlisted name gives 100 percent and network 0
    // with or without configuration. inters_story returns 3 although that id is unknown, so the
    // lookup passes ids through as stored.
    const Row rows[] = {
        {"video_1", 15, 0, 55, 0},          {"banner_1", 100, 1, 100, 0},
        {"icon_1", 100, 5, 100, 1},         {"wall_1", 100, 2, 100, 7},
        {"wall_2", 100, 6, 100, 8},         {"inters_scratch", 30, 1, 40, 20},
        {"inters_ads", 100, 5, 41, 5},      {"inters_minus10", 25, 1, 42, 22},
        {"inters_osusume", 30, 1, 43, 23},  {"inters_zukan", 10, 1, 44, 24},
        {"inters_story", 10, 1, 45, 3},     {"inters_item", 0, 1, 46, 26},
        {"inters_quest", 10, 1, 47, 27},    {"inters_seting", 10, 1, 48, 28},
        {"Inters_quest", 100, 0, 100, 0},  // names are case-sensitive
        {"inters_setting", 100, 0, 100, 0}, {"", 100, 0, 100, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(AdManager::getFrequency(r.placement), r.percentDefault) << r.placement;
        EXPECT_EQ(AdManager::getDeliveryAspId(r.placement), r.networkDefault) << r.placement;
    }
    storeFullConfiguration();
    for (const Row& r : rows) {
        EXPECT_EQ(AdManager::getFrequency(r.placement), r.percentConfigured) << r.placement;
        EXPECT_EQ(AdManager::getDeliveryAspId(r.placement), r.networkConfigured) << r.placement;
    }
}

TEST_F(AdManagerTest, PercentLogShowsTheDefaultOnlyForTheVideo) {
    AdManager::getFrequency("video_1");
    AdManager::getFrequency("inters_zukan");
    AdManager::getDeliveryAspId("icon_1");
    EXPECT_TRUE(engine::Log::capturedContains("表示確率 VIDEO:15"));
    // The same lookup returns 10, so the line shows the value from before the default replaces the
    // -99 of an unconfigured placement.
    EXPECT_TRUE(engine::Log::capturedContains("表示確率 図鑑:-99"));
    EXPECT_TRUE(engine::Log::capturedContains("アイコンのASPだよね：-99"));
}

using Lines = std::vector<std::string>;

TEST_F(AdManagerTest, EachLookupLogsItsOwnLine) {
    struct Row {
        const char* placement;
        Lines percentLog, networkLog;
    };
    // Without configuration: the video's percentage is logged with its default, the others
    // raw; of the network lookups only the icon's logs, raw.
    const Row rows[] = {
        {"video_1", {"表示確率 VIDEO:15"}, {}},
        {"inters_scratch", {"表示確率 スクラッチ:-99"}, {}},
        {"inters_ads", {"表示確率:-99"}, {}},
        {"inters_minus10", {"表示確率 −１０秒ボタン:-99"}, {}},
        {"inters_osusume", {"表示確率 オススメダイアログ:-99"}, {}},
        {"inters_zukan", {"表示確率 図鑑:-99"}, {}},
        {"inters_story", {"表示確率 ストーリー:-99"}, {}},
        {"inters_item", {"表示確率 アイテム:-99"}, {}},
        {"inters_quest", {"表示確率 クエスト:-99"}, {}},
        {"inters_seting", {"表示確率 設定:-99"}, {}},
        {"icon_1", {}, {"アイコンのASPだよね：-99"}},
        {"banner_1", {}, {}},
        {"wall_2", {}, {}},
        {"unlisted", {}, {}},
    };
    for (const Row& r : rows) {
        engine::Log::clearCaptured();
        AdManager::getFrequency(r.placement);
        // The whole capture is compared, not searched, so an extra line fails as well as a missing
        // one; clearing before each lookup keeps the two apart.
        EXPECT_EQ(engine::Log::captured(), r.percentLog) << r.placement;
        engine::Log::clearCaptured();
        AdManager::getDeliveryAspId(r.placement);
        EXPECT_EQ(engine::Log::captured(), r.networkLog) << r.placement;
    }
}

// The manager's own log lines (the store logs its reads as well).
Lines managerLines() {
    Lines out;
    for (const std::string& line : engine::Log::captured())
        if (line.rfind("DataManager::", 0) != 0) out.push_back(line);
    return out;
}

TEST_F(AdManagerTest, BannerOperationsLogWhichCaseTheyTook) {
    AdManager::loadBanner({0, 0});
    AdManager::showBanner();
    AdManager::hideBanner();
    // The logged position is the window's height less 100, whatever position was passed.
    EXPECT_EQ(managerLines(), (Lines{"バナー広告読み込み:Android", "pos.y:1036.000000", "広告削除は未購入です",
                                     "バナー広告表示:Android", "バナー広告を消す:Android"}));

    data().setAdDeleted(true);
    engine::Log::clearCaptured();
    AdManager::loadBanner({0, 0});
    AdManager::showBanner();
    AdManager::hideBanner();
    AdManager::loadAllScreen();
    // Four calls leave two lines, and the banner's hide line is one of them.
    EXPECT_EQ(managerLines(), (Lines{"広告削除を勝っている", "バナー広告を消す:Android"}));
}

TEST_F(AdManagerTest, FirstPlaythroughReducesTheRate) {
    struct Case {
        int level, clears, rate, expected;
    };
    // Game clears can only grow, so the cases come in that order.
    const Case cases[] = {
        {1, 0, 30, 26}, {2, 0, 100, 97}, {4, 0, 30, 29}, {5, 0, 30, 30}, {1, 0, 3, -1}, {1, 1, 30, 30}, {3, 2, 10, 10},
    };
    for (const Case& c : cases) {
        data().setMainCharacterLevel(c.level);
        while (data().getTotalGameClear() < c.clears) data().addTotalGameClear();
        engine::Log::clearCaptured();
        // With no game clear, a level below 5 lowers the rate by 5 minus the level: level 1 turns
        // 30 into 26, level 4 into 29, and level 5 leaves it. After one clear nothing is taken
        // off. There is no floor: 3 at level 1 gives -1.
        EXPECT_EQ(AdManager::getIntersCustomRate(c.rate), c.expected) << c.level << "/" << c.clears << "/" << c.rate;
        const std::string result = "表示確率:" + std::to_string(c.expected);
        EXPECT_EQ(engine::Log::captured(), c.expected == c.rate ? Lines{result} : (Lines{"一周目だから変更", result}))
            << c.level << "/" << c.clears << "/" << c.rate;
    }
}

TEST_F(AdManagerTest, ProbabilityShowsForDrawsUpToTheAdjustedRate) {
    // Type "3" index 0 is nend, so a shown interstitial is a nend call.
    Tallix::setJsonData({{"3", {{{"ad_network_id", "5"}, {"frequency", "30"}}}}});
    struct Case {
        int clears;
        uint32_t draw;  // the percent draw is 1 + draw % 100
        bool shown;
    };
    // At level 1 with no clears the rate 30 becomes 26. Draw 25 gives 26 and shows, 26 gives 27
    // and does not, and 125 wraps to 26. After a clear the rate stays 30, so 29 shows and 30 does
    // not.
    const Case cases[] = {
        {0, 25, true}, {0, 26, false}, {0, 125, true}, {1, 29, true}, {1, 30, false},
    };
    for (const Case& c : cases) {
        data().setMainCharacterLevel(1);
        while (data().getTotalGameClear() < c.clears) data().addTotalGameClear();
        host::HostCallLog::clear();
        engine::Random::script({c.draw});
        AdManager::showAllScreenImageProbability(30);
        EXPECT_EQ(nendCalls("showInterstitial"), c.shown ? 1u : 0u) << c.clears << "/" << c.draw;
    }
}

TEST_F(AdManagerTest, PlacementDispatchWithoutConfiguration) {
    AdManager::showAllScreenImage("inters_ads");  // nend by default, even before the interstitial exists
    EXPECT_EQ(nendCalls("showInterstitial"), 1u);
    AdManager::showAllScreenImage("video_1");  // network 0
    // Still the one call from before: network 0 reaches no host module.
    EXPECT_EQ(host::HostCallLog::calls().size(), 1u);
    AdManager::loadAllScreen();
    AdManager::showAllScreenImage("inters_ads");
    // Two show calls were made but one interstitial appeared, as the first call came before
    // loadAllScreen had created it.
    EXPECT_EQ(host::NendAdModule::interstitialsShown(), 1);
}

TEST_F(AdManagerTest, AdvertisingRemovedStopsEverythingButHidingTheBanner) {
    data().setAdDeleted(true);
    AdManager::loadAllScreen();
    AdManager::showAllScreenImage("inters_ads");
    AdManager::showAllScreenImage();
    AdManager::showAllScreenText();
    // A scripted 0 gives the lowest percent draw, 1, which would pass at a rate of 100, so only
    // the removed advertising can hold the interstitial back.
    engine::Random::script({0});
    AdManager::showAllScreenImageProbability(100, "inters_ads");
    AdManager::showBanner();
    EXPECT_TRUE(host::HostCallLog::callsOf("nend").empty());
    EXPECT_TRUE(engine::Log::capturedContains("広告削除を勝っている"));
    EXPECT_FALSE(engine::Log::capturedContains("読み込み自体はきてるよ"));

    // The banner's default network is 1, which is not nend; configuring 5 sends the hide call to
    // nend, where it can be counted.
    Tallix::setJsonData({{"1", {{{"ad_network_id", "5"}}}}});
    AdManager::hideBanner();
    EXPECT_EQ(nendCalls("hideBanner"), 1u);
}

}  // namespace
