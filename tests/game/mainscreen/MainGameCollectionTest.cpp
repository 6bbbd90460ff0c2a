#include <gtest/gtest.h>

#include <string>

#include "Common/DataManager.h"
#include "Common/ModalLayer.h"
#include "Common/PointManager.h"
#include "GameDialog/VideoDialog.h"
#include "GameItems/ExpItem.h"
#include "GameItems/MenuLayer.h"
#include "GameItems/SubMessage.h"
#include "MainGame.h"
#include "engine/events/NotificationCenter.h"
#include "game/mainscreen/MainGameFixture.h"
#include "host/calls/HostCallLog.h"
#include "host/video/AMoAdPlugin.h"

namespace mainscreentest {
namespace {

using common::DataManager;

class MainGameCollectionTest : public MainGameFixture {
protected:
    void SetUp() override {
        MainGameFixture::SetUp();
        host::AMoAdPlugin::reset();
        host::HostCallLog::clear();
    }
    void TearDown() override {
        host::AMoAdPlugin::reset();
        MainGameFixture::TearDown();
    }

    void enterAs(int level, const char* key, int exp = 0) {
        storeReturningPlayer(level, key, 5);
        DataManager::getInstance()->setExp(exp);
        enterMainGame();
        ASSERT_NE(screen, nullptr);
    }

    // The post a collected item makes, from the given place.
    static void collectAt(const engine::Vec2& where = engine::Vec2(300, 300)) {
        engine::Node* node = engine::Node::create();
        node->setPosition(where);
        engine::NotificationCenter::getInstance()->postNotification("sim_exp_item_get", node);
    }

    // The object of a present: a fresh node whose tag is the number of items.
    static engine::Node* presentOf(int count) {
        engine::Node* node = engine::Node::create();
        node->setTag(count);
        return node;
    }

    static std::size_t triggerRequests() {
        std::size_t count = 0;
        for (const host::HostCall& call : host::HostCallLog::callsOf("AMoAd")) count += call.method == "requestTrigger";
        return count;
    }

    ExpItem* dropItemAt(const engine::Vec2& at) {
        ExpItem* item = ExpItem::createItem(false);
        item->setPosition(at);
        scriptDraws({static_cast<uint32_t>(at.x) - 120});  // lands straight below
        screen->addChild(item, 100, 5);
        return item;
    }
};

TEST_F(MainGameCollectionTest, EachItemGivesFourExpAndFliesToTheHeader) {
    enterAs(2, "2", 8);
    collectAt(engine::Vec2(300, 300));
    EXPECT_EQ(DataManager::getInstance()->getCurrentExp(), 12);
    EXPECT_EQ(DataManager::getInstance()->getTotalExpItem(), 1);
    EXPECT_EQ(screen->getMenuLayer()->getStatusExpLabel()->getString(), "EXP 12 / 40 MP");
    EXPECT_EQ(playedEffects().back(), "Sounds/magical_stone.mp3");

    engine::Node* copy = nullptr;
    for (engine::Node* child : screen->getChildren()) {
        if (child->getLocalZOrder() == 9999 && child->getTag() == -1) copy = child;
    }
    ASSERT_NE(copy, nullptr);
    engine::WeakRef<engine::Node> flying(copy);
    advance(0.65);
    ASSERT_NE(flying.get(), nullptr);
    EXPECT_NEAR(copy->getScale(), 0.5f, 0.05f);
    const engine::Vec2 base = screen->getMenuLayer()->getStatusBase()->getPosition();
    EXPECT_NEAR(copy->getPositionX(), base.x, 10.0f);
    advance(0.1);
    EXPECT_EQ(flying.get(), nullptr);
}

TEST_F(MainGameCollectionTest, ReachingTheNeedStartsTheLevelUpAndItemsAreThenIgnored) {
    enterAs(2, "2", 36);
    collectAt();
    EXPECT_EQ(DataManager::getInstance()->getCurrentExp(), 40);
    EXPECT_TRUE(screen->isBusy());
    EXPECT_TRUE(logged("レベルアップーーーーーーーーーーーーーーーーー"));
    EXPECT_TRUE(logged("MainGame::startLevelUp"));
    EXPECT_EQ(screen->getMenuLayer()->getStatusExpLabel()->getString(), "EXP 40 / 40 MP");
    EXPECT_EQ(DataManager::getInstance()->openedSubStory(), 0);  // no sub-story at the need

    const std::size_t sounds = playedEffects().size();
    collectAt();
    EXPECT_EQ(DataManager::getInstance()->getCurrentExp(), 40);
    EXPECT_EQ(DataManager::getInstance()->getTotalExpItem(), 1);
    EXPECT_EQ(playedEffects().size(), sounds);
}

TEST_F(MainGameCollectionTest, WithoutAFormRecordTheExpCountsAgainstThirtyAndNeverLevelsUp) {
    enterAs(9, "zz", 28);
    collectAt();
    EXPECT_EQ(DataManager::getInstance()->getCurrentExp(), 32);
    EXPECT_FALSE(screen->isBusy());
    EXPECT_EQ(screen->getMenuLayer()->getStatusExpLabel()->getString(), "EXP 30 / 30 MP");
    EXPECT_FALSE(logged("MainGame::startLevelUp"));
}

struct SubStoryCase {
    int expBefore;
    int storedMark;
    int expectMark;
};

TEST_F(MainGameCollectionTest, SubStoriesAreDueAtThirtyThreeAndSixtySixPercentOnceEach) {
    // Form 2 needs 40: 12 is 30 %, 16 is 40 %, 28 is 70 %.
    const SubStoryCase cases[] = {
        {8, 0, 0},     // to 30 %
        {12, 0, 33},   // to 40 %
        {12, 33, 33},  // already had
        {24, 33, 66},  // to 70 %
        {24, 66, 66},
    };
    for (const SubStoryCase& c : cases) {
        DataManager::getInstance()->setOpenSubStory(c.storedMark);
        enterAs(2, "2", c.expBefore);
        collectAt();
        EXPECT_EQ(DataManager::getInstance()->openedSubStory(), c.expectMark) << c.expBefore << " " << c.storedMark;
    }
}

TEST_F(MainGameCollectionTest, AFirstFormNeverHasASubStory) {
    DataManager::getInstance()->addTotalGameClear();
    enterAs(1, "1", 8);  // 12 of 30 is 40 %
    collectAt();
    EXPECT_EQ(DataManager::getInstance()->openedSubStory(), 0);
}

TEST_F(MainGameCollectionTest, AMissingSubStoryConversationNeverBlocksTheCollection) {
    enterAs(2, "2", 12);
    collectAt();  // 40 %: "sub_evolution_2_33" is due, and the pack has no such conversation
    EXPECT_EQ(DataManager::getInstance()->openedSubStory(), 33);
    EXPECT_FALSE(screen->isBusy());
    EXPECT_EQ(screen->getChildByTag(10000), nullptr);
    EXPECT_TRUE(logged("sub_evolution_2_33"));
    EXPECT_FALSE(DataManager::getInstance()->isBatchList("sub_evolution_2_33"));
    collectAt();
    EXPECT_EQ(DataManager::getInstance()->getCurrentExp(), 20);
}

// --- the rewarded-video chance ---

struct VideoCase {
    const char* what;
    int level;
    int tutorialStep;
    bool preyOnField;
    bool itemOnField;
    bool pending;
    uint32_t draw;  // percent draw = draw + 1, against 15
    bool expectRequest;
};

TEST_F(MainGameCollectionTest, TheVideoChanceNeedsAllSixConditions) {
    const VideoCase cases[] = {
        {"everything holds", 3, 0, false, false, false, 14, true},
        {"level 2", 2, 0, false, false, false, 14, false},
        {"the tutorial runs", 3, 2, false, false, false, 14, false},
        {"a prey on the field", 3, 0, true, false, false, 14, false},
        {"an item on the field", 3, 0, false, true, false, 14, false},
        {"a request under way", 3, 0, false, false, true, 14, false},
        {"the draw fails", 3, 0, false, false, false, 15, false},
    };
    for (const VideoCase& c : cases) {
        host::AMoAdPlugin::reset();
        host::HostCallLog::clear();
        enterAs(c.level, c.level == 3 ? "3a" : "2", 0);
        screen->getSubMessage()->setTutorialStep(c.tutorialStep);
        if (c.preyOnField) {
            scriptDraws({500, 0, 0});
            screen->enemiesSummonsSimultaneous();
        }
        if (c.itemOnField) dropItemAt(engine::Vec2(320, 500));
        if (c.pending) {
            scriptDraws({0});
            collectAt();
            ASSERT_TRUE(screen->isVideoPending()) << c.what;
            host::HostCallLog::clear();
        }
        scriptDraws({c.draw});
        collectAt();
        EXPECT_EQ(triggerRequests(), c.expectRequest ? 1u : 0u) << c.what;
        EXPECT_EQ(screen->isVideoPending(), c.expectRequest || c.pending) << c.what;
    }
    EXPECT_TRUE(logged("動画広告、確率ではじかれたので非表示"));
}

TEST_F(MainGameCollectionTest, ATriggerAnswerOpensTheVideoOfferATenthOfASecondLater) {
    enterAs(3, "3a", 0);
    scriptDraws({0});
    collectAt();
    ASSERT_TRUE(screen->isVideoPending());
    host::AMoAdPlugin::answerTrigger(true);
    EXPECT_FALSE(screen->isVideoPending());
    EXPECT_EQ(screen->getDialogContainer()->getChildrenCount(), 0u);
    advance(0.12);
    ASSERT_EQ(screen->getDialogContainer()->getChildrenCount(), 1u);
    auto* offer = dynamic_cast<VideoDialog*>(screen->getDialogContainer()->getChildren()[0]);
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->getTriggerKey().empty());

    offer->hide();
    scriptDraws({0});
    collectAt();
    ASSERT_TRUE(screen->isVideoPending());
    host::AMoAdPlugin::answerTrigger(false);
    EXPECT_FALSE(screen->isVideoPending());
    advance(0.5);
    EXPECT_EQ(screen->getDialogContainer()->getChildrenCount(), 0u);
    EXPECT_TRUE(logged("トリガーエラー　no video to offer"));
}

TEST_F(MainGameCollectionTest, ThePrepareNoticeAsksThePluginForTheNextVideo) {
    enterAs(2, "2", 0);
    engine::NotificationCenter::getInstance()->postNotification("sim_main_menu_prepare_Ad");
    host::AMoAdPlugin::answerPrepare(false, "nothing to show");
    EXPECT_TRUE(logged("動画情報の取得に失敗 -> nothing to show"));
}

// --- presents ---

TEST_F(MainGameCollectionTest, APresentOfTenDropsItsLastItemAfterOnePointEightThreeSeconds) {
    enterAs(2, "2", 0);
    engine::NotificationCenter::getInstance()->postNotification("sim_exp_item_present", presentOf(10));
    EXPECT_TRUE(screen->isPresentRunning());
    advance(0.28);
    EXPECT_TRUE(items().empty());
    advance(0.04);
    ASSERT_EQ(items().size(), 1u);
    EXPECT_TRUE(items()[0]->isUsingPhysics());
    EXPECT_EQ(items()[0]->getLocalZOrder(), 8888);
    advance(0.3 + 9 * 0.17 - 0.32 - 0.05);
    EXPECT_EQ(items().size(), 9u);
    advance(0.1);
    EXPECT_EQ(items().size(), 10u);
    advance(0.4);
    EXPECT_TRUE(screen->isPresentRunning());
    advance(0.15);
    EXPECT_FALSE(screen->isPresentRunning());
}

TEST_F(MainGameCollectionTest, PresentsThatMeetDropEveryItem) {
    enterAs(2, "2", 0);
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->postNotification("sim_exp_item_present", presentOf(3));
    advance(0.35);
    center->postNotification("sim_exp_item_present", presentOf(2));
    EXPECT_EQ(screen->getPresentPending(), 4);
    advance(0.3 + 4 * 0.17);
    EXPECT_EQ(items().size(), 5u);
    EXPECT_EQ(screen->getPresentPending(), 0);
    EXPECT_TRUE(screen->isPresentRunning());
    advance(0.45);
    EXPECT_FALSE(screen->isPresentRunning());

    // A present in the clearing delay of another keeps the flag up until its own items fell.
    center->postNotification("sim_exp_item_present", presentOf(2));
    advance(0.3 + 0.17 + 0.3);
    center->postNotification("sim_exp_item_present");  // no object: one item
    advance(0.3);
    EXPECT_TRUE(screen->isPresentRunning());
    EXPECT_EQ(items().size(), 8u);
    advance(0.6);
    EXPECT_FALSE(screen->isPresentRunning());
}

TEST_F(MainGameCollectionTest, APresentOfNoItemsDropsNothing) {
    enterAs(2, "2", 0);
    for (int tag : {0, -3})
        engine::NotificationCenter::getInstance()->postNotification("sim_exp_item_present", presentOf(tag));
    EXPECT_FALSE(screen->isPresentRunning());
    advance(2.0);
    EXPECT_TRUE(items().empty());
}

// --- swipes ---

TEST_F(MainGameCollectionTest, ASwipeCollectsOneItemPerMoveAndNoneWhileADialogIsOpen) {
    enterAs(2, "2", 0);
    ExpItem* a = dropItemAt(engine::Vec2(200, 400));
    ExpItem* b = dropItemAt(engine::Vec2(200, 400));
    advance(1.1);
    const engine::Vec2 at = a->getPosition();
    ASSERT_EQ(b->getPosition(), at);

    const engine::Vec2 away(600, 1000);  // swipes start off the items, so no tap is made
    ModalLayer::create()->show();
    swipe({away, at});
    EXPECT_EQ(items().size(), 2u);
    EXPECT_TRUE(logged("ダイアログ表示中なので経験値アイテムはゲットできない"));
    screen->removeAllDialog();

    swipe({away, at});
    EXPECT_EQ(items().size(), 1u);
    EXPECT_EQ(DataManager::getInstance()->getCurrentExp(), 4);
    swipe({away, at, at});
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(DataManager::getInstance()->getCurrentExp(), 8);
}

TEST_F(MainGameCollectionTest, ASwipeOverHiddenItemsLeavesThemForWhenTheFieldIsShown) {
    enterAs(2, "2", 0);
    ExpItem* item = dropItemAt(engine::Vec2(400, 500));
    advance(1.1);
    const engine::Vec2 at = item->getPosition();
    const engine::Vec2 away(600, 1000);
    screen->__callBackPopupOpen(nullptr);  // a conversation hides the field
    swipe({away, at});
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(item->getTag(), 5);
    EXPECT_EQ(DataManager::getInstance()->getCurrentExp(), 0);

    engine::NotificationCenter::getInstance()->postNotification("sim_evolution_dialog_close");
    EXPECT_TRUE(item->isVisible());
    swipe({away, at});
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(DataManager::getInstance()->getCurrentExp(), 4);
}

TEST_F(MainGameCollectionTest, ATapAndASwipeOnOneItemCountItOnce) {
    enterAs(2, "2", 0);
    ExpItem* item = dropItemAt(engine::Vec2(300, 500));
    advance(1.1);
    const engine::Vec2 at = item->getPosition();
    tap(at);
    swipe({at});
    EXPECT_EQ(DataManager::getInstance()->getCurrentExp(), 4);
    EXPECT_EQ(postsNamed("sim_exp_item_get").size(), 1u);
}

// --- shares ---

TEST_F(MainGameCollectionTest, ALevelUpShareGivesTheFormsPresent) {
    enterAs(2, "2", 0);
    const int before = common::PointManager::getPointCount();
    engine::NotificationCenter::getInstance()->postNotification("sns_share_level_up");
    EXPECT_GT(common::PointManager::getPointCount(), before);
    EXPECT_TRUE(logged("GoogleAnalytics::trackEvent SnsShare LevelUpShare charaKey__2"));
    EXPECT_EQ(screen->getDialogContainer()->getChildrenCount(), 1u);

    engine::NotificationCenter::getInstance()->postNotification("sns_share_pic_book");
    EXPECT_EQ(DataManager::getInstance()->getTotalPicBookSnsShared(), 1);
    EXPECT_TRUE(logged("GoogleAnalytics::trackEvent SnsShare PicBookShare total"));
}

}  // namespace
}  // namespace mainscreentest
