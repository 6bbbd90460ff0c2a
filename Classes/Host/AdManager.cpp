/*
 * Looks up percentages and networks for advertisement placements and sends each request to nend or
 * Adfurikun. The two lookups walk the tables below and use a row's fallback when Tallix has no
 * value. The load, show and hide calls pick a network and pass it to dispatch with one function
 * for each provider. Banner calls share gLoadedBannerNetwork, set by loadBanner, while the
 * probability calls make a percent draw before showing an interstitial.
 */
#include "Host/AdManager.h"

#include "Common/DataManager.h"
#include "Host/Adfurikun.h"
#include "Tallix/Tallix.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "engine/base/Settings.h"
#include "engine/scene/Director.h"
#include "host/nend/NendAdModule.h"

namespace Ads {
namespace {
constexpr int kNoValue = Tallix::kNoValue;
constexpr const char* kTypeBanner = "1";
constexpr const char* kTypeInterstitial = "3";

// The type and index together select the Tallix value; the fallback replaces kNoValue.
struct PercentRow {
    const char* placement;
    const char* type;
    int index;
    int fallback;
    const char* logPrefix;  // logged followed by the value
    // Decides which value the log shows. Without a configured value, video_1 logs its default of
    // 15, while inters_scratch logs kNoValue and then returns 30.
    bool logAfterDefault;
};

// Placements with a display percentage, in table order.
constexpr PercentRow kPercentRows[] = {
    {"video_1", "5", 0, 15, "表示確率 VIDEO:", true},
    {"inters_scratch", "3", 0, 30, "表示確率 スクラッチ:", false},
    {"inters_ads", "3", 1, 100, "表示確率:", false},
    {"inters_minus10", "3", 2, 25, "表示確率 −１０秒ボタン:", false},
    {"inters_osusume", "3", 3, 30, "表示確率 オススメダイアログ:", false},
    {"inters_zukan", "3", 4, 10, "表示確率 図鑑:", false},
    {"inters_story", "3", 5, 10, "表示確率 ストーリー:", false},
    {"inters_item", "3", 6, 0, "表示確率 アイテム:", false},
    {"inters_quest", "3", 7, 10, "表示確率 クエスト:", false},
    {"inters_seting", "3", 8, 10, "表示確率 設定:", false},
};

struct NetworkRow {
    const char* placement;
    const char* type;
    int index;
    int fallback;
};

// Placements with a network.
constexpr NetworkRow kNetworkRows[] = {
    {"banner_1", "1", 0, 1},       {"icon_1", "2", 0, 5},         {"wall_1", "4", 0, 2},
    {"wall_2", "4", 1, 6},         {"inters_scratch", "3", 0, 1}, {"inters_ads", "3", 1, 5},
    {"inters_minus10", "3", 2, 1}, {"inters_osusume", "3", 3, 1}, {"inters_zukan", "3", 4, 1},
    {"inters_story", "3", 5, 1},   {"inters_item", "3", 6, 1},    {"inters_quest", "3", 7, 1},
    {"inters_seting", "3", 8, 1},
};

constexpr int kNoBannerLoaded = -1;
// Set by loadBanner and cleared by forgetLoadedBanner. A loaded network of 0 also counts as
// loaded, so showing and hiding then do nothing.
int gLoadedBannerNetwork = kNoBannerLoaded;

bool adsRemoved() { return common::DataManager::getInstance()->isAdDeleted(); }

// Reads index 0 of the type and applies no fallback, unlike getDeliveryAspId, so the result can be
// kNoValue.
int rawNetwork(const char* type) {
    Tallix::getInstance();
    return Tallix::getAdNetwork(type, 0);
}

// The network showing and hiding go to: the loaded banner's, or the configured one.
int bannerNetwork() { return gLoadedBannerNetwork != kNoBannerLoaded ? gLoadedBannerNetwork : rawNetwork(kTypeBanner); }

// The network rule of every dispatch: 0 shows nothing, 5 is nend, any other id is Adfurikun.
void dispatch(int network, void (*onNend)(), void (*onAdfurikun)()) {
    if (network == AdManager::kNetworkNone) return;
    if (network == AdManager::kNetworkNend) {
        onNend();
    } else {
        onAdfurikun();
    }
}

void createNendBanner() {
    host::NendAdModule::createBottomBanner(engine::Settings::get("RG_NEND_BANNER_API_KEY"),
                                           engine::Settings::get("RG_NEND_BANNER_SPOT_ID"));
}
void loadAdfurikunBanner() { Adfurikun::loadBanner(0, 0); }
// Fills a side of dispatch that has nothing to do, because dispatch calls the pointer it picks
// without testing it for null.
void nothing() {}

void showInterstitialOn(int network) {
    dispatch(network, host::NendAdModule::showInterstitial, Adfurikun::showIntersAd);
}

// The percent draw against the rate less the first-playthrough reduction.
bool drawWithinAdjustedRate(int rate) {
    int adjusted = AdManager::getIntersCustomRate(rate);
    // The draw runs from 1 to 100, so a rate of 26 passes for 26 of the 100 results. An adjusted
    // rate of 0 or less never passes, and 100 or more always does.
    int draw = static_cast<int>(1 + engine::Random::draw32() % 100);
    return draw <= adjusted;
}
}  // namespace

int AdManager::getFrequency(const std::string& placement) {
    for (const PercentRow& row : kPercentRows) {
        if (placement != row.placement) continue;
        Tallix::getInstance();
        int value = Tallix::getFrequency(row.type, row.index);
        if (!row.logAfterDefault) engine::log("%s%d", row.logPrefix, value);
        // Only a missing value is replaced, so the log line above this shows what the
        // configuration held.
        if (value == kNoValue) value = row.fallback;
        if (row.logAfterDefault) engine::log("%s%d", row.logPrefix, value);
        return value;
    }
    return 100;
}

int AdManager::getDeliveryAspId(const std::string& placement) {
    for (const NetworkRow& row : kNetworkRows) {
        if (placement != row.placement) continue;
        Tallix::getInstance();
        int value = Tallix::getAdNetwork(row.type, row.index);
        if (placement == "icon_1") engine::log("アイコンのASPだよね：%d", value);
        // With no configured value, wall_2 gives 6 and banner_1 gives 1.
        return value == kNoValue ? row.fallback : value;
    }
    return kNetworkNone;
}

void AdManager::loadBanner(const engine::Vec2&) {
    if (adsRemoved()) return;
    engine::log("バナー広告読み込み:Android");
    engine::log("pos.y:%f", static_cast<double>(engine::Director::getInstance()->getWinSize().height - 100.0f));
    // Stored before the dispatch, so later show and hide calls go to the provider that was asked
    // to load, even if the configuration changes in between.
    gLoadedBannerNetwork = rawNetwork(kTypeBanner);
    dispatch(gLoadedBannerNetwork, createNendBanner, loadAdfurikunBanner);
}

void AdManager::showBanner() {
    if (adsRemoved()) {
        engine::log("広告削除を勝っている");
        return;
    }
    engine::log("広告削除は未購入です");
    engine::log("バナー広告表示:Android");
    dispatch(bannerNetwork(), host::NendAdModule::showBanner, Adfurikun::showBanner);
}

// There is no check for removed advertising here, so a banner already on screen can still be taken
// down after the player removes it.
void AdManager::hideBanner() {
    engine::log("バナー広告を消す:Android");
    dispatch(bannerNetwork(), host::NendAdModule::hideBanner, Adfurikun::hideBanner);
}

// Prepares the nend interstitial whatever network is configured.
void AdManager::loadAllScreen() {
    if (adsRemoved()) return;
    engine::log("読み込み自体はきてるよ");
    host::NendAdModule::createInterstitial(engine::Settings::get("RG_NEND_INTERS_API_KEY"),
                                           engine::Settings::get("RG_NEND_INTERS_SPOT_ID"));
}

// Uses the first interstitial entry with no fallback; the overload with a placement goes through
// the table and its defaults.
void AdManager::showAllScreenImage() {
    if (adsRemoved()) return;
    showInterstitialOn(rawNetwork(kTypeInterstitial));
}

void AdManager::showAllScreenImage(const std::string& placement) {
    int network = getDeliveryAspId(placement);
    if (adsRemoved()) return;
    showInterstitialOn(network);
}

void AdManager::showAllScreenImageProbability(int rate) {
    if (drawWithinAdjustedRate(rate)) showAllScreenImage();
}

void AdManager::showAllScreenImageProbability(int rate, const std::string& placement) {
    if (drawWithinAdjustedRate(rate)) showAllScreenImage(placement);
}

int AdManager::getIntersCustomRate(int rate) {
    auto* data = common::DataManager::getInstance();
    int level = data->getMainCharacterLevel();
    // At level 1 with no clear, a rate of 30 becomes 26; at level 4 it becomes 29. From level 5,
    // or after one clear, it stays 30. A small rate can turn negative, which the draw treats as no
    // chance.
    if (data->getTotalGameClear() < 1 && level <= 4) {
        engine::log("一周目だから変更");
        rate += level - 5;
    }
    engine::log("表示確率:%d", rate);
    return rate;
}

void AdManager::showAllScreenText() {
    if (adsRemoved()) return;
    // nend has no text interstitial.
    dispatch(rawNetwork(kTypeInterstitial), nothing, Adfurikun::showIntersAd);
}

int AdManager::getLoadedBannerNetwork() { return gLoadedBannerNetwork; }
// After this, showing and hiding follow the configured network again.
void AdManager::forgetLoadedBanner() { gLoadedBannerNetwork = kNoBannerLoaded; }

}  // namespace Ads
