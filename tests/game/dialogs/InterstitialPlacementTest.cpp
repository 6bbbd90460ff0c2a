// Each dialog that may show an interstitial asks for its own placement: only that placement's
// slot of the advertising configuration shows one, through that slot's network.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "Common/DataManager.h"
#include "Common/ModalLayer.h"
#include "GameDialog/ItemDialog.h"
#include "GameDialog/PicBook/PicBookListDialog.h"
#include "GameDialog/QuestDialog.h"
#include "GameDialog/RecommendDialog.h"
#include "GameDialog/ScratchDialog.h"
#include "GameDialog/SettingDialog.h"
#include "GameDialog/Story/StoryDialog.h"
#include "Tallix/Tallix.h"
#include "engine/scene/Director.h"
#include "game/dialogs/DialogFixture.h"
#include "host/calls/HostCallLog.h"
#include "support/Required.h"

namespace dialogtest {
namespace {

constexpr int kSlots = 9;  // interstitial slots of the configuration, "3" index 0 to 8

class InterstitialPlacementTest : public DialogFixture {
protected:
    // Only `slot` shows, always, on nend; every other slot never shows and names Adfurikun.
    static void configureOnly(int slot) {
        nlohmann::json slots = nlohmann::json::array();
        for (int i = 0; i < kSlots; ++i) {
            slots.push_back(i == slot ? nlohmann::json{{"ad_network_id", "5"}, {"frequency", "100"}}
                                      : nlohmann::json{{"ad_network_id", "1"}, {"frequency", "0"}});
        }
        Tallix::setJsonData({{"3", slots}});
    }

    static int adfurikunInterstitials() {
        int shown = 0;
        for (const auto& call : host::HostCallLog::callsOf("AppActivity"))
            shown += call.method == "showAdfurikunIntersAd";
        return shown;
    }

public:  // for the table's lambdas
    // Shows the dialog and lets its opening, with the interstitial's pause, run out.
    void open(ModalLayer* dialog) {
        testsupport::required(dialog, "the dialog")->show();
        advance(1.0);
    }

    // Scratches the one-item cover and closes: the close gives the interstitial its chance.
    void playScratch() {
        scriptDraws({0, 0, 1, 0, 2, 0});  // bread under cover 1, one item under 2, ten under 3
        ScratchDialog* dialog = testsupport::required(ScratchDialogCreator::createLayer(), "the scratch dialog");
        dialog->show();
        advance(0.3);
        engine::Node* cover = testsupport::required(dialog->getCovers()->getChildByTag(2), "cover 2");
        dialog->onCover(cover->getChildren().at(0), engine::ControlEvent::TOUCH_DOWN);
        advance(1.4);
        dialog->onClose(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    }
};

TEST_F(InterstitialPlacementTest, EachDialogShowsOnlyThroughItsOwnPlacement) {
    struct Case {
        const char* dialog;
        int slot;  // of its placement
        std::function<void(InterstitialPlacementTest&)> play;
    };
    const Case cases[] = {
        {"scratch (inters_scratch)", 0, [](InterstitialPlacementTest& t) { t.playScratch(); }},
        {"picture book (inters_zukan)", 4,
         [](InterstitialPlacementTest& t) { t.open(PicBookListDialogCreator::createLayer(1, true)); }},
        {"story list (inters_story)", 5,
         [](InterstitialPlacementTest& t) { t.open(StoryDialogCreator::createLayer()); }},
        {"items (inters_item)", 6, [](InterstitialPlacementTest& t) { t.open(ItemDialogCreator::createLayer()); }},
        {"quests (inters_quest)", 7, [](InterstitialPlacementTest& t) { t.open(QuestDialogCreator::createLayer()); }},
        {"recommendation (inters_quest)", 7,
         [](InterstitialPlacementTest& t) { t.open(RecommendDialogCreator::createLayer()); }},
        {"settings (inters_seting)", 8,
         [](InterstitialPlacementTest& t) { t.open(SettingDialogCreator::createLayer()); }},
    };
    // A finished first playthrough, so the scratch close does not lower its rate.
    common::DataManager::getInstance()->addTotalGameClear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        configureOnly(c.slot);
        startMainScreen();
        host::HostCallLog::clear();
        c.play(*this);
        EXPECT_EQ(interstitialsShown(), 1);
        EXPECT_EQ(adfurikunInterstitials(), 0);
        engine::Director::reset();
    }
}

}  // namespace
}  // namespace dialogtest
