/*
 * Collects experience items on the main game screen and checks what that sets off: the count and
 * the header, the level-up, the sub-story conversation, the tutorial event and the rewarded-video
 * request. Presents, swipes and shares are tested on the same screen. A test usually stores a
 * player and enters through enterAs, then posts the notice that an item or a dialog would send, or
 * moves a finger over real items. Random draws are scripted ahead of the call that takes them.
 * Plug-in calls and log lines are read back from recordings, which the case tables clear where an
 * earlier row would spoil the count.
 */
#include <gtest/gtest.h>

#include <string>

#include "Common/DataManager.h"
#include "Common/ModalLayer.h"
#include "Common/PointManager.h"
#include "Common/TypewriterLayer.h"
#include "GameDialog/VideoDialog.h"
#include "GameItems/ExpItem.h"
#include "GameItems/MenuButtonLayer.h"
#include "GameItems/MenuLayer.h"
#include "GameItems/SubMessage.h"
#include "MainGame.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "engine/events/NotificationCenter.h"
#include "game/mainscreen/MainGameFixture.h"
#include "host/calls/HostCallLog.h"
#include "host/video/AMoAdPlugin.h"

namespace mainscreentest {
namespace {

using common::DataManager;

// Only the rule's own case names the amount; the others count in items.
constexpr int kPerItem = MainGame::kExpPerItem;
// The needs of the sample forms.
constexpr int kNeedOfForm1 = 30;
// The sub-story marks follow from the needs: 33 % and 66 % of 40 are 13.2 and 26.4, and 33 % of 50
// is 16.5, so at that need 16 EXP is too little and 17 is enough.
constexpr int kNeedOfForm2 = 40;
constexpr int kNeedOfForm3 = 50;

class MainGameCollectionTest : public MainGameFixture {
protected:
    // Level, form and EXP are stored before the screen is entered, so that it starts out from
    // them. Tests about a certain EXP enter one item short of it: for 16 they pass 12, and the
    // collected item adds the last 4.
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
        // The screen handles the post inside this call, so tests can check EXP, log and busy state
        // right after it without running a frame.
        engine::NotificationCenter::getInstance()->postNotification("sim_exp_item_get", node);
    }

    // The object of a present: a fresh node whose tag is the number of items.
    static engine::Node* presentOf(int count) {
        engine::Node* node = engine::Node::create();
        node->setTag(count);
        return node;
    }

    // Counts the video requests since the call log was last cleared; the comparison adds 1 for a
    // match and 0 otherwise.
    static std::size_t triggerRequests() {
        std::size_t count = 0;
        for (const host::HostCall& call : host::HostCallLog::callsOf("AMoAd")) count += call.method == "requestTrigger";
        return count;
    }

    ExpItem* dropItemAt(const engine::Vec2& at) {
        ExpItem* item = ExpItem::createItem(false);
        item->setPosition(at);
        // An entrance lands at 120 + draw, so x = 200 needs a draw of 80. The subtraction is
        // unsigned, so x has to be 120 or more. The script must be in place before addChild, where
        // the draw is taken.
        scriptDraws({static_cast<uint32_t>(at.x) - 120});  // lands straight below
        screen->addChild(item, 100, 5);
        return item;
    }
};

TEST_F(MainGameCollectionTest, EachItemGivesFourExpAndFliesToTheHeader) {
    // 8 + 4 = 12 of 40 is 30 %, below the first sub-story, so no conversation gets in the way of
    // the flight.
    enterAs(2, "2", 8);
    collectAt(engine::Vec2(300, 300));
    EXPECT_EQ(DataManager::getInstance()->getCurrentExp(), 12);
    EXPECT_EQ(DataManager::getInstance()->getTotalExpItem(), 1);
    EXPECT_EQ(screen->getMenuLayer()->getStatusExpLabel()->getString(), "EXP 12 / 40 MP");
    EXPECT_EQ(playedEffects().back(), "Sounds/magical_stone.mp3");

    engine::Node* copy = nullptr;
    for (engine::Node* child : screen->getChildren()) {
        // The flying copy is picked out among the children by its depth of 9999 together with its
        // tag of -1.
        if (child->getLocalZOrder() == 9999 && child->getTag() == -1) copy = child;
    }
    ASSERT_NE(copy, nullptr);
    engine::WeakRef<engine::Node> flying(copy);
    // Near the end of the flight the copy has shrunk to half and is over the header; a tenth of a
    // second later it must be freed, which the weak reference shows without holding it.
    advance(0.65);
    ASSERT_NE(flying.get(), nullptr);
    EXPECT_NEAR(copy->getScale(), 0.5f, 0.05f);
    const engine::Vec2 base = screen->getMenuLayer()->getStatusBase()->getPosition();
    EXPECT_NEAR(copy->getPositionX(), base.x, 10.0f);
    advance(0.1);
    EXPECT_EQ(flying.get(), nullptr);
}

TEST_F(MainGameCollectionTest, ReachingTheNeedStartsTheLevelUpAndItemsAreThenIgnored) {
    // 36 + 4 meets the need of 40 exactly, and meeting it is enough for the level-up.
    enterAs(2, "2", kNeedOfForm2 - kPerItem);
    collectAt();
    EXPECT_EQ(DataManager::getInstance()->getCurrentExp(), kNeedOfForm2);
    EXPECT_TRUE(screen->isBusy());
    EXPECT_TRUE(logged("レベルアップーーーーーーーーーーーーーーーーー"));
    EXPECT_TRUE(logged("MainGame::startLevelUp"));
    EXPECT_EQ(screen->getMenuLayer()->getStatusExpLabel()->getString(), "EXP 40 / 40 MP");
    EXPECT_EQ(DataManager::getInstance()->openedSubStory(), 0);  // no sub-story at the need

    // The level-up keeps the screen busy, so one more item may change neither the EXP nor the item
    // total, and may not play its sound.
    const std::size_t sounds = playedEffects().size();
    collectAt();
    EXPECT_EQ(DataManager::getInstance()->getCurrentExp(), kNeedOfForm2);
    EXPECT_EQ(DataManager::getInstance()->getTotalExpItem(), 1);
    EXPECT_EQ(playedEffects().size(), sounds);
}

TEST_F(MainGameCollectionTest, WithoutAFormRecordTheExpCountsAgainstThirtyAndNeverLevelsUp) {
    // Without a record the need counts as 30. The stored EXP still grows to 34, while the label
    // stops at 30 / 30 and no level-up starts.
    enterAs(9, "zz", 30);  // at the need already: the item takes it past
    collectAt();
    EXPECT_EQ(DataManager::getInstance()->getCurrentExp(), 30 + kPerItem);
    EXPECT_FALSE(screen->isBusy());
    EXPECT_EQ(screen->getMenuLayer()->getStatusExpLabel()->getString(), "EXP 30 / 30 MP");
    EXPECT_FALSE(logged("MainGame::startLevelUp"));
}

struct SubStoryCase {
    int expAfter;  // the item is the last one to this EXP
    int storedMark;
    int expectMark;
};

TEST_F(MainGameCollectionTest, SubStoriesAreDueAtThirtyThreeAndSixtySixPercentOnceEach) {
    // Form 2 needs 40: 12 is 30 %, 16 is 40 %, 28 is 70 %.
    const SubStoryCase cases[] = {
        {12, 0, 0},    // to 30 %
        {16, 0, 33},   // to 40 %
        {16, 33, 33},  // already had
        {28, 33, 66},  // to 70 %
        {28, 66, 66},
    };
    for (const SubStoryCase& c : cases) {
        // The mark is set anew for each row, or the one left by the row before would decide
        // whether a story is due. With mark 0, going from 12 to 16 EXP reaches 40 % and moves it
        // to 33; with mark 33 the same step changes nothing.
        DataManager::getInstance()->setOpenSubStory(c.storedMark);
        enterAs(2, "2", c.expAfter - kPerItem);
        collectAt();
        EXPECT_EQ(DataManager::getInstance()->openedSubStory(), c.expectMark) << c.expAfter << " " << c.storedMark;
    }
}

TEST_F(MainGameCollectionTest, AFirstFormNeverHasASubStory) {
    // With a game clear on record, level 1 is no longer a first play. The 40 % reached here would
    // be due a sub-story at form 2, so the mark of 0 comes from the form and not from too little
    // EXP.
    DataManager::getInstance()->addTotalGameClear();
    enterAs(1, "1", 12 - kPerItem);  // 12 of 30 is 40 %
    collectAt();
    EXPECT_EQ(DataManager::getInstance()->openedSubStory(), 0);
}

TEST_F(MainGameCollectionTest, ADueSubStoryPlaysWhileItemsWaitAndThenGivesTheFieldBack) {
    enterAs(2, "2", 16 - kPerItem);
    scriptDraws({500, 0, 0});
    // Prey is brought in first, so that the conversation opens over a field in use.
    screen->enemiesSummonsSimultaneous();
    collectAt();  // 40 %: "sub_evolution_2_33"
    EXPECT_TRUE(screen->isBusy());
    engine::Node* talk = screen->getChildByTag(10000);
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->getLocalZOrder(), 10000);
    // The story is entered in both records when its conversation starts, not when it ends, so this
    // holds before a line of it has been played.
    EXPECT_TRUE(DataManager::getInstance()->isBatchList("sub_evolution_2_33"));
    EXPECT_TRUE(DataManager::getInstance()->openedStory("sub_evolution_2_33"));
    advance(0.1);
    EXPECT_FALSE(screen->getMenuLayer()->isVisible());  // the conversation's opening hid the field
    // An item that arrives during the conversation is dropped, not saved up: EXP stays at 16, and
    // the first item after the end makes it 20.
    collectAt();
    EXPECT_EQ(DataManager::getInstance()->getCurrentExp(), 16);  // ignored meanwhile

    ASSERT_TRUE(playConversationToEnd());
    EXPECT_FALSE(screen->isBusy());
    EXPECT_TRUE(screen->getMenuLayer()->isVisible());
    EXPECT_TRUE(screen->getMenuButtonLayer()->isVisible());
    EXPECT_EQ(audio->musicPath(), "Sounds/game.mp3");
    collectAt();
    EXPECT_EQ(DataManager::getInstance()->getCurrentExp(), 16 + kPerItem);
}

TEST_F(MainGameCollectionTest, AMissingSubStoryConversationNeverBlocksTheCollection) {
    // Set before entering, so that the screen never works with the full script.
    useContentWithoutConversations({"sub_evolution_2_33"});
    enterAs(2, "2", 16 - kPerItem);
    collectAt();  // 40 %: "sub_evolution_2_33" is due, and the script has no such conversation
    // The mark moves to 33 although nothing could be played, so the missing story is not due again
    // at the next item, which brings 20 of 40. The list of stories had is left alone, and the
    // screen does not stay busy waiting for a conversation that never opened.
    EXPECT_EQ(DataManager::getInstance()->openedSubStory(), 33);
    EXPECT_FALSE(screen->isBusy());
    EXPECT_EQ(screen->getChildByTag(10000), nullptr);
    EXPECT_TRUE(logged("sub_evolution_2_33"));
    EXPECT_FALSE(DataManager::getInstance()->isBatchList("sub_evolution_2_33"));
    collectAt();
    EXPECT_EQ(DataManager::getInstance()->getCurrentExp(), 16 + kPerItem);
}

// One collection and what can be seen of its effects: the level-up by its log line, the
// conversation by its end code, the video chance by the plug-in request, and the balloon by the
// log line of its text.
struct FollowCase {
    const char* what;
    int level;
    const char* key;
    int expAfter;
    bool expectLevelUp;
    int expectTalkEndCode;  // 0: no conversation
    bool expectVideoRequest;
    bool expectBalloon;
};

TEST_F(MainGameCollectionTest, WhatFollowsACollectionDependsOnWhatItStarted) {
    // Forms 3a and 3b need 50 (16 is 32 %, 17 is 34 %); 3b is entry number 4 of the third level.
    const FollowCase cases[] = {
        {"nothing due: the video chance", 3, "3a", 16, false, 0, true, true},
        // 3b has no talk before its evolution, so its level-up plays no conversation.
        {"the need reached: the level-up and no video chance", 3, "3b", kNeedOfForm3, true, 0, false, true},
        {"a sub-story due: its conversation and no video chance", 3, "3b", 17, false, 4, false, true},
        {"no form record: the video chance but no balloon", 9, "zz", kPerItem, false, 0, true, false},
    };
    for (const FollowCase& c : cases) {
        // Plug-in state, call log and sub-story mark outlive a row. A request still pending would
        // block the next one, and a mark of 33 would hide the story due at 17 EXP.
        host::AMoAdPlugin::reset();
        host::HostCallLog::clear();
        DataManager::getInstance()->setOpenSubStory(0);
        enterAs(c.level, c.key, c.expAfter - kPerItem);
        // Cleared after entering, so that lines written while the screen was set up do not count
        // as effects of the item.
        engine::Log::clearCaptured();
        scriptDraws({0});  // a video chance, when drawn, succeeds
        collectAt();
        EXPECT_EQ(logged("MainGame::startLevelUp"), c.expectLevelUp) << c.what;
        // A level-up or a conversation makes the screen busy; a video request alone leaves it free
        // to collect.
        EXPECT_EQ(screen->isBusy(), c.expectLevelUp || c.expectTalkEndCode != 0) << c.what;
        auto* talk = dynamic_cast<Typewriter::TypewriterLayer*>(screen->getChildByTag(10000));
        EXPECT_EQ(talk != nullptr, c.expectTalkEndCode != 0) << c.what;
        if (talk) {
            EXPECT_EQ(talk->getEndCode(), c.expectTalkEndCode) << c.what;
            // The story's name is built from the form key, so 17 of 50 EXP at form 3b puts
            // "sub_evolution_3b_33" on the list.
            EXPECT_TRUE(
                DataManager::getInstance()->isBatchList((std::string("sub_evolution_") + c.key + "_33").c_str()))
                << c.what;
        }
        EXPECT_EQ(triggerRequests(), c.expectVideoRequest ? 1u : 0u) << c.what;
        EXPECT_EQ(logged("SubMessage::setText"), c.expectBalloon) << c.what;
    }
}

TEST_F(MainGameCollectionTest, ACountedItemFeedsTheTutorialUntilItsLevelUpRaisesTheLevel) {
    enterMainGame();  // a first play: level 1, no game clear
    ASSERT_NE(screen, nullptr);
    // Goes from 0 to 4 EXP, far from the need, so this item is counted and sends the tutorial
    // event.
    collectAt();
    // Puts the EXP at 26, so that the next item lands exactly on the need of 30.
    DataManager::getInstance()->setExp(kNeedOfForm1 - kPerItem);
    // The need: form 1 evolves at once, so the level is 2 when tutorial event 3 would go out.
    collectAt();
    ASSERT_TRUE(screen->isBusy());
    EXPECT_EQ(DataManager::getInstance()->getMainCharacterLevel(), 2);
    collectAt();  // ignored
    const auto events = postsNamed("sim_tutorial");
    // Three collections, one event: the second had raised the level before its event was due, and
    // the third met a busy screen.
    ASSERT_EQ(events.size(), 1u);
    for (const Post& event : events) {
        EXPECT_EQ(event.objectTag, 3);
        EXPECT_EQ(event.objectName, "tutorial_1");
    }
}

// --- the rewarded-video chance ---

struct VideoCase {
    const char* what;
    int level;
    int tutorialStep;
    bool preyOnField;
    bool itemOnField;
    bool pending;
    uint32_t draw;    // percent draw = draw + 1, against 15
    bool expectDraw;  // the percent draw is taken only once the other five hold
    bool expectRequest;
};

// Each row after the first breaks one condition and leaves the others standing, so a failure
// points at that condition. A draw of 14 makes 15 and passes, 15 makes 16 and fails. EXP ends at
// 4, or at 8 with a request under way, too little for a sub-story or a level-up to take the place
// of the video chance.
TEST_F(MainGameCollectionTest, TheVideoChanceNeedsAllSixConditions) {
    const VideoCase cases[] = {
        {"everything holds", 3, 0, false, false, false, 14, true, true},
        {"level 2", 2, 0, false, false, false, 14, false, false},
        {"the tutorial runs", 3, 2, false, false, false, 14, false, false},
        {"a prey on the field", 3, 0, true, false, false, 14, false, false},
        {"an item on the field", 3, 0, false, true, false, 14, false, false},
        {"a request under way", 3, 0, false, false, true, 14, false, false},
        {"the draw fails", 3, 0, false, false, false, 15, true, false},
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
            // An earlier item with a sure draw leaves a real request waiting. The call log is
            // cleared afterwards, so a request counted below can come only from the second item.
            scriptDraws({0});
            collectAt();
            ASSERT_TRUE(screen->isVideoPending()) << c.what;
            host::HostCallLog::clear();
        }
        scriptDraws({c.draw});
        // Read after the field is set up, because prey and items take draws of their own. A
        // difference of 0 shows that the percent draw was skipped, not that it was taken and lost.
        const uint64_t drawsBefore = engine::Random::drawCount();
        collectAt();
        EXPECT_EQ(engine::Random::drawCount() - drawsBefore, c.expectDraw ? 1u : 0u) << c.what;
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
    // The answer ends the pending state at once, but the offer opens a tenth of a second later, so
    // the container is still empty on the next check.
    host::AMoAdPlugin::answerTrigger(true);
    EXPECT_FALSE(screen->isVideoPending());
    EXPECT_EQ(screen->getDialogContainer()->getChildrenCount(), 0u);
    advance(0.12);
    ASSERT_EQ(screen->getDialogContainer()->getChildrenCount(), 1u);
    auto* offer = dynamic_cast<VideoDialog*>(screen->getDialogContainer()->getChildren()[0]);
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->getTriggerKey().empty());

    // Closed so that the empty container at the end speaks for the refused trigger. A refusal ends
    // the pending state as well, which would otherwise hold back the requests of later items.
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
    // The failing answer reaches the log only if the notice made the screen ask the plug-in, so
    // the line proves the request.
    host::AMoAdPlugin::answerPrepare(false, "nothing to show");
    EXPECT_TRUE(logged("動画情報の取得に失敗 -> nothing to show"));
}

// --- presents ---

TEST_F(MainGameCollectionTest, APresentOfTenDropsItsLastItemAfterOnePointEightThreeSeconds) {
    enterAs(2, "2", 0);
    // The first item falls after 0.3 s and the others follow 0.17 s apart, so the tenth falls at
    // 0.3 + 9 * 0.17 = 1.83 s.
    engine::NotificationCenter::getInstance()->postNotification("sim_exp_item_present", presentOf(10));
    EXPECT_TRUE(screen->isPresentRunning());
    advance(0.28);
    EXPECT_TRUE(items().empty());
    advance(0.04);
    ASSERT_EQ(items().size(), 1u);
    EXPECT_TRUE(items()[0]->isUsingPhysics());
    EXPECT_EQ(items()[0]->getLocalZOrder(), 8888);
    // It starts 100 below the window's top, which its entrance names as 23 higher.
    const std::string rise = ", " + std::to_string(static_cast<int>(screen->getContentSize().height) - 100 + 23);
    bool startedBelowTheTop = false;
    for (const std::string& line : engine::Log::captured()) {
        // The landing x is drawn and not known here, so a line is matched by its start and its
        // end. The size is compared first, because sizes are unsigned and the subtraction would
        // wrap for a line shorter than the ending.
        if (line.rfind("アイテムの移動先:", 0) == 0 && line.size() > rise.size() &&
            line.compare(line.size() - rise.size(), rise.size(), rise) == 0) {
            startedBelowTheTop = true;
        }
    }
    EXPECT_TRUE(startedBelowTheTop);
    // 0.32 s have already passed, so this stops at 1.78 s: after the ninth item at 1.66 s and 0.05
    // s before the tenth.
    advance(0.3 + 9 * 0.17 - 0.32 - 0.05);
    EXPECT_EQ(items().size(), 9u);
    advance(0.1);
    EXPECT_EQ(items().size(), 10u);
    // Read at 2.28 s and then at 2.43 s. The flag outlasts the last item by about half a second
    // and falls between the two.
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
    // One of the first three has fallen at 0.3 s, so the two left and the two new ones make four.
    EXPECT_EQ(screen->getPresentPending(), 4);
    advance(0.3 + 4 * 0.17);
    EXPECT_EQ(items().size(), 5u);
    EXPECT_EQ(screen->getPresentPending(), 0);
    EXPECT_TRUE(screen->isPresentRunning());
    advance(0.45);
    EXPECT_FALSE(screen->isPresentRunning());

    // A present in the clearing delay of another keeps the flag up until its own items fell.
    center->postNotification("sim_exp_item_present", presentOf(2));
    // The two items fall at 0.3 s and 0.47 s, so 0.77 s lies inside the half second before the
    // flag would fall, at about 0.97 s.
    advance(0.3 + 0.17 + 0.3);
    center->postNotification("sim_exp_item_present");  // no object: one item
    advance(0.3);
    // Now 1.07 s, past the moment when the earlier present alone would have cleared the flag. The
    // eight items are 5 + 2 + 1, all young enough to be on the field still.
    EXPECT_TRUE(screen->isPresentRunning());
    EXPECT_EQ(items().size(), 8u);
    advance(0.6);
    EXPECT_FALSE(screen->isPresentRunning());
}

TEST_F(MainGameCollectionTest, APresentOfNoItemsDropsNothing) {
    enterAs(2, "2", 0);
    // Zero and negative counts may not even raise the flag. A post without an object is different:
    // it counts as one item.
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
    // Lands on the same spot as the first, so that one move passes over two items and can show
    // that it takes just one.
    ExpItem* b = dropItemAt(engine::Vec2(200, 400));
    advance(1.1);
    const engine::Vec2 at = a->getPosition();
    ASSERT_EQ(b->getPosition(), at);

    const engine::Vec2 away(600, 1000);  // swipes start off the items, so no tap is made
    ModalLayer::create()->show();
    // With a dialog open the move changes nothing, and both items stay for the swipes after it is
    // closed.
    swipe({away, at});
    EXPECT_EQ(items().size(), 2u);
    EXPECT_TRUE(logged("ダイアログ表示中なので経験値アイテムはゲットできない"));
    screen->removeAllDialog();

    swipe({away, at});
    EXPECT_EQ(items().size(), 1u);
    EXPECT_EQ(DataManager::getInstance()->getCurrentExp(), kPerItem);
    // Two moves over a spot with one item left: one collects it, the other finds nothing, and EXP
    // ends at 8.
    swipe({away, at, at});
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(DataManager::getInstance()->getCurrentExp(), 2 * kPerItem);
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
    // The swipe did not use up the hidden item: it keeps its tag and gives no EXP, so the same
    // item can be collected once the close notice has brought the field back.
    EXPECT_EQ(item->getTag(), 5);
    EXPECT_EQ(DataManager::getInstance()->getCurrentExp(), 0);

    engine::NotificationCenter::getInstance()->postNotification("sim_evolution_dialog_close");
    EXPECT_TRUE(item->isVisible());
    swipe({away, at});
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(DataManager::getInstance()->getCurrentExp(), kPerItem);
}

TEST_F(MainGameCollectionTest, ATapAndASwipeOnOneItemCountItOnce) {
    enterAs(2, "2", 0);
    ExpItem* item = dropItemAt(engine::Vec2(300, 500));
    advance(1.1);
    const engine::Vec2 at = item->getPosition();
    // The tap removes the item, so the pointer is not used after it and the swipe goes to the
    // place noted before.
    tap(at);
    swipe({at});
    EXPECT_EQ(DataManager::getInstance()->getCurrentExp(), kPerItem);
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

    // The picture-book share is a notice of its own: it raises a separate total and is tracked
    // without a form key.
    engine::NotificationCenter::getInstance()->postNotification("sns_share_pic_book");
    EXPECT_EQ(DataManager::getInstance()->getTotalPicBookSnsShared(), 1);
    EXPECT_TRUE(logged("GoogleAnalytics::trackEvent SnsShare PicBookShare total"));
}

struct ShareCase {
    const char* key;
    int expectPoints;  // the form's level-up present; 0: the share gives nothing
};

TEST_F(MainGameCollectionTest, ALevelUpShareGivesThePresentOfTheStoredForm) {
    enterAs(2, "2", 0);
    const ShareCase cases[] = {
        {"3a", 2},
        {"7b", 5},
        {"0", 0},   // a form without a picture-book entry
        {"zz", 0},  // no such form
    };
    for (const ShareCase& c : cases) {
        // The key changes under a screen that was entered as form "2", so the present has to
        // follow the key stored at the time of the share: 2 points for "3a", 5 for "7b". Where the
        // form gives nothing, the points stay as they were, and there is no tracking, no log line
        // and no dialog either.
        DataManager::getInstance()->setMainCharacterKey(engine::Value(c.key));
        engine::Log::clearCaptured();
        const int before = common::PointManager::getPointCount();
        engine::NotificationCenter::getInstance()->postNotification("sns_share_level_up");
        EXPECT_EQ(common::PointManager::getPointCount() - before, c.expectPoints) << c.key;
        const bool given = c.expectPoints > 0;
        EXPECT_EQ(logged(std::string("GoogleAnalytics::trackEvent SnsShare LevelUpShare charaKey__") + c.key), given)
            << c.key;
        EXPECT_EQ(logged("シェアしました！:" + std::to_string(c.expectPoints) + "個付与"), given) << c.key;
        EXPECT_EQ(screen->getDialogContainer()->getChildrenCount(), given ? 1u : 0u) << c.key;
        // Dialogs left open would add up over the rows and spoil the counts of 1 and 0.
        screen->removeAllDialog();
    }
}

}  // namespace
}  // namespace mainscreentest
