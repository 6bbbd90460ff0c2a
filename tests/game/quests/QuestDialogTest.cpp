/*
 * Checks the quest dialog against quest lists that each test writes for itself, from the layout of
 * its rows to the taking of a present. A test first sets the stored progress and the quest list,
 * then opens the dialog, because the rows are made from both at that moment. Opening discards the
 * posts and sounds recorded so far, so what is compared afterwards stems from the test's own taps.
 * Most taps call the dialog's handler directly, while one test sends real touches through the
 * scene.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <string>

#include "Common/DataManager.h"
#include "Common/PointManager.h"
#include "GameDialog/DailyBonusDialog.h"
#include "GameDialog/GeneralDialog.h"
#include "GameDialog/QuestDialog.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/quests/QuestsFixture.h"
#include "support/NodeGeometry.h"
#include "support/NodeSearch.h"

namespace questtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds one entry of the quest list. The count is a Value because purchase quests put an item
// name where launch quests have a number. The dialog names a row by condition and count:
// APP_LAUNCH with 1 becomes APP_LAUNCH_1, and ITEM_PURCHASED with ad_delete becomes
// ITEM_PURCHASED_ad_delete. A null text leaves the key out.
engine::Value quest(const char* condition, engine::Value count, const char* item, int presentCount,
                    const char* text = nullptr) {
    engine::ValueMap q{
        {"clear_condition", engine::Value(engine::ValueMap{{"condition", engine::Value(condition)}, {"count", count}})},
        {"present_item",
         engine::Value(engine::ValueMap{{"item", engine::Value(item)}, {"count", engine::Value(presentCount)}})},
    };
    if (text) q["text"] = engine::Value(text);
    return engine::Value(q);
}

class QuestDialogTest : public QuestsFixture {
protected:
    void SetUp() override {
        QuestsFixture::SetUp();
        // Records the name of each post and, for experience presents, the tag of the node sent
        // along, which carries the amount. A present posted without a node is recorded as -1.
        engine::NotificationCenter::getInstance()->setPostHook([this](const std::string& name, engine::Ref* object) {
            posts.push_back(name);
            auto* node = dynamic_cast<engine::Node*>(object);
            if (name == "sim_exp_item_present") presentTags.push_back(node ? node->getTag() : -1);
        });
        startMainScreen();
    }

    // Call this before open(): a dialog that is already up keeps the rows it was made with.
    void useQuests(const engine::ValueVector& quests) { writeContent("gameInfo/Quest.plist", engine::Value(quests)); }

    QuestDialog* open() {
        QuestDialog* dialog = QuestDialogCreator::createLayer();
        EXPECT_NE(dialog, nullptr);
        dialog->show();
        // Gives the dialog time to open before the records are emptied, so its opening posts and
        // sounds do not reach the comparisons.
        advance(0.5);
        clearPosts();
        audio->clearCalls();
        return dialog;
    }
    engine::ui::Button* row(QuestDialog* dialog, const std::string& id) {
        // Null when no row has this id or the child is not a button.
        return dynamic_cast<engine::ui::Button*>(dialog->getScrollView()->getChildByName(id));
    }
    void tapRow(QuestDialog* dialog, const std::string& id) {
        // Goes straight to the dialog's handler, past the engine's touch dispatch, so it does not
        // show whether a finger could reach the row.
        dialog->onButton(row(dialog, id), engine::ui::Widget::TouchEventType::ENDED);
    }
    // The sprite children of `node` showing `frame`.
    static int framesShown(engine::Node* node, const char* frame) {
        engine::SpriteFrame* wanted = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        int shown = 0;
        for (engine::Node* child : node->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            // A frame name unknown to the cache gives null, which would equal the null frame of a
            // sprite without one; testing wanted first keeps such sprites out of the count.
            shown += sprite && wanted && sprite->getSpriteFrame() == wanted;
        }
        return shown;
    }
    bool messageOnTop() {
        // The message lies above the quest dialog, so a single child cannot be one. The count also
        // keeps back() from being called on an empty container.
        return container->getChildrenCount() > 1 &&
               dynamic_cast<GeneralDialog*>(container->getChildren().back()) != nullptr;
    }

    std::vector<int> presentTags;
};

TEST_F(QuestDialogTest, RowsStand95ApartBelowTheTopAndTheCountsDigitsAreCentred) {
    // The amounts 1, 10, 100 and 0 give strips of one, two, three and one digits. Zero must still
    // show a digit.
    useQuests({quest("APP_LAUNCH", engine::Value(1), "ItemNo0", 1, "One"),
               quest("APP_LAUNCH", engine::Value(2), "ExpItem", 10),
               quest("APP_LAUNCH", engine::Value(3), "ExpItem", 100),
               quest("APP_LAUNCH", engine::Value(4), "ExpItem", 0)});
    QuestDialog* dialog = open();
    ASSERT_NE(dialog->getScrollView(), nullptr);
    EXPECT_FALSE(dialog->getMetapsButton()->isVisible());
    EXPECT_EQ(dialog->getScrollView()->getContentSize(), engine::Size(550, 465));
    // 500 wide as asked; the engine never makes the container narrower than the view.
    EXPECT_EQ(dialog->getScrollView()->getInnerContainerSize(), engine::Size(550, 5 * 95));

    struct Case {
        const char* id;
        float rowY;                       // r × 95 − h / 2 − 35
        // Digits stand 24 apart around the centre, so with n of them the ones digit is at (n - 1)
        // × 12. Three digits give 24, 0 and -24; two give 12 and -12.
        std::vector<float> digitOffsets;  // from the present's x, ones digit first
        const char* picture;
    };
    const Case cases[] = {
        {"APP_LAUNCH_1", 5 * 95, {0}, "quest_item2.png"},
        {"APP_LAUNCH_2", 4 * 95, {12, -12}, "quest_item.png"},
        {"APP_LAUNCH_3", 3 * 95, {24, 0, -24}, "quest_item.png"},
        {"APP_LAUNCH_4", 2 * 95, {0}, "quest_item.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        engine::ui::Button* button = row(dialog, c.id);
        ASSERT_NE(button, nullptr);
        const engine::Size size = button->getContentSize();
        EXPECT_FLOAT_EQ(button->getPositionX(), size.width / 2);
        // The first quest has the highest row, with r at 5, and each later one stands 95 lower.
        EXPECT_FLOAT_EQ(button->getPositionY(), c.rowY - size.height / 2 - 35);
        EXPECT_EQ(framesShown(button, c.picture), 1);

        engine::Node* strip = nullptr;
        for (engine::Node* child : button->getChildren()) {
            // The digit strip has no name or tag to look for. It is told apart as the child that
            // is not a sprite and has children of its own.
            if (!dynamic_cast<engine::Sprite*>(child) && !child->getChildren().empty()) strip = child;
        }
        ASSERT_NE(strip, nullptr);
        // The present is centred 55 points in from the row's right edge.
        const float centreX = size.width - 55;
        ASSERT_EQ(strip->getChildrenCount(), c.digitOffsets.size());
        for (size_t j = 0; j < c.digitOffsets.size(); ++j) {
            // The strip is placed by its centre, so half its width is taken off to reach its left
            // edge, from which the digits are measured. The result is in the row's coordinates.
            const float worldX =
                strip->getPositionX() - strip->getContentSize().width / 2 + strip->getChildren()[j]->getPositionX();
            EXPECT_FLOAT_EQ(worldX - centreX, c.digitOffsets[j]) << "digit " << j;
        }
    }
    // The ones digit of 10 is a 0, its other digit a 1.
    engine::Node* tens = row(dialog, "APP_LAUNCH_2");
    for (engine::Node* child : tens->getChildren()) {
        // Two children mark the digit strip of the amount 10.
        if (child->getChildrenCount() == 2) {
            EXPECT_EQ(framesShown(child, "QuestNum/quest0.png"), 1);
            EXPECT_EQ(framesShown(child, "QuestNum/quest1.png"), 1);
        }
    }
}

TEST_F(QuestDialogTest, NoQuestsLeaveOneEmptyRowOfHeight) {
    // The height asked for is one row more than there are quests, so an empty list asks for 1 ×
    // 95.
    useQuests({});
    QuestDialog* dialog = open();
    // 95 high as asked, which the engine raises to the view's height.
    EXPECT_EQ(dialog->getScrollView()->getInnerContainerSize().height, 465);
    EXPECT_TRUE(dialog->getScrollView()->getChildren().empty());
}

TEST_F(QuestDialogTest, ClearMarksAndReceivedRowsFollowTheStoreWhenTheRowsAreMade) {
    auto* data = common::DataManager::getInstance();
    // One launch clears the quest that asks for one and leaves the quest that asks for two open.
    data->addTotalAppLaunch();
    data->setQuestItemReceived("APP_LAUNCH_1", true);
    useQuests({quest("APP_LAUNCH", engine::Value(1), "ItemNo0", 1), quest("APP_LAUNCH", engine::Value(2), "ExpItem", 3),
               quest("ITEM_PURCHASED", engine::Value("ad_delete"), "ItemNo0", 2),
               quest("ITEM_PURCHASED", engine::Value("enemy_advent_item"), "ItemNo0", 2)});
    QuestDialog* dialog = open();
    struct Case {
        const char* id;
        bool cleared;
        bool received;
    };
    const Case cases[] = {
        {"APP_LAUNCH_1", true, true},
        {"APP_LAUNCH_2", false, false},
        {"ITEM_PURCHASED_ad_delete", true, false},
        {"ITEM_PURCHASED_enemy_advent_item", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        engine::ui::Button* button = row(dialog, c.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(framesShown(button, "clear.png"), c.cleared ? 1 : 0);
        EXPECT_EQ(framesShown(button, "item_ok.png"), c.received ? 1 : 0);
        // Only a received present disables its row. A quest that is not cleared keeps an enabled
        // row, and a tap on it is answered with a message.
        EXPECT_EQ(button->isEnabled(), !c.received);
        EXPECT_EQ(dialog->getPresents().at(c.id).asValueMap().at("cleared").asBool(), c.cleared);
    }
    // Cleared while the dialog is open: the row stays as it was made.
    data->addTotalAppLaunch();
    // There are now two launches, which meet this quest, but marks are set when the rows are made.
    EXPECT_EQ(framesShown(row(dialog, "APP_LAUNCH_2"), "clear.png"), 0);
}

// The mark stands where the dialog puts it; the sample pack's row and mark pictures decide
// whether it lands on its own row or on the one above.
TEST_F(QuestDialogTest, TheSamplePacksClearMarkLiesOverItsOwnRow) {
    // Three rows give the middle one a neighbour on each side, so a mark that strays up or down is
    // noticed. The quests must count as cleared, as a row has no mark otherwise; a launch count of
    // 0 is met from the start.
    const char* ids[] = {"APP_LAUNCH_0", "ITEM_PURCHASED_ad_delete", "ITEM_PURCHASED_advent_time_minus"};
    useQuests({quest("APP_LAUNCH", engine::Value(0), "ItemNo0", 1),
               quest("ITEM_PURCHASED", engine::Value("ad_delete"), "ItemNo0", 1),
               quest("ITEM_PURCHASED", engine::Value("advent_time_minus"), "ItemNo0", 1)});
    QuestDialog* dialog = open();
    engine::SpriteFrame* clear = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("clear.png");
    ASSERT_NE(clear, nullptr);
    for (const char* id : ids) {
        SCOPED_TRACE(id);
        engine::Node* mark = nullptr;
        for (engine::Node* child : row(dialog, id)->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getSpriteFrame() == clear) mark = sprite;
        }
        ASSERT_NE(mark, nullptr);
        const engine::Rect box = testsupport::worldBox(mark);
        const engine::Rect ownRow = testsupport::worldBox(row(dialog, id));
        const float own = testsupport::overlapArea(box, ownRow);
        // Measured against the area the mark would share with its row if it covered the full row
        // height across its own width. At least half of that is required.
        EXPECT_GE(own, box.size.width * ownRow.size.height / 2) << "covers its row's left end";
        for (const char* other : ids) {
            if (std::string(other) == id) continue;
            // A mark may reach into a neighbouring row, but by less than it covers of its own.
            EXPECT_LT(testsupport::overlapArea(box, testsupport::worldBox(row(dialog, other))), own) << other;
        }
    }
}

TEST_F(QuestDialogTest, ACleardExpPresentIsStoredPostedInOrderAndClosesTheDialog) {
    common::DataManager::getInstance()->addTotalAppLaunch();
    useQuests({quest("APP_LAUNCH", engine::Value(1), "ExpItem", 7)});
    QuestDialog* dialog = open();
    tapRow(dialog, "APP_LAUNCH_1");
    // ElementsAre compares the order too: the present is posted before the two notices that close
    // the dialog and the menu.
    EXPECT_THAT(postNames(), ElementsAre("sim_exp_item_present", "sim_main_menu_dialog_close", "sim_menu_close"));
    // The amount of the present, 7, travels as the tag of the posted node.
    EXPECT_THAT(presentTags, ElementsAre(7));
    EXPECT_TRUE(common::DataManager::getInstance()->isQuestItemReceived("APP_LAUNCH_1"));
    EXPECT_EQ(container->getChildrenCount(), 0u);
    EXPECT_THAT(effects(), ElementsAre("Sounds/button00.mp3"));
}

TEST_F(QuestDialogTest, RefusedPresentsShowTheirMessageAndStoreNothing) {
    struct Case {
        const char* item;
        bool refusalSound;
    };
    for (const Case& c : {Case{"ExpItem", true}, Case{"ItemNo0", false}}) {
        SCOPED_TRACE(c.item);
        // The test stores no cleared game, so this quest is still open and both kinds of present
        // are refused.
        useQuests({quest("GAME_CLEAR", engine::Value(1), c.item, 5)});
        QuestDialog* dialog = open();
        const int points = common::PointManager::getPointCount();
        tapRow(dialog, "GAME_CLEAR_1");
        EXPECT_TRUE(messageOnTop());
        EXPECT_THAT(postNames(), IsEmpty());
        EXPECT_FALSE(common::DataManager::getInstance()->isQuestItemReceived("GAME_CLEAR_1"));
        EXPECT_EQ(common::PointManager::getPointCount(), points);
        // The refusal sound belongs to the experience present; a refused point present shows its
        // message without it.
        EXPECT_EQ(effectPlayed("Sounds/ng.mp3"), c.refusalSound);
        // Clears the dialog and its message away, so that messageOnTop() in the next pass cannot
        // find the old one.
        container->removeAllChildren();
    }
}

TEST_F(QuestDialogTest, APointPresentIsCreditedOnceAndTheDialogStaysOpen) {
    common::DataManager::getInstance()->addTotalAppLaunch();
    useQuests({quest("APP_LAUNCH", engine::Value(1), "ItemNo0", 4)});
    QuestDialog* dialog = open();
    // Points are compared with the balance before the tap, so the test does not rely on a starting
    // value: four more are expected.
    const int before = common::PointManager::getPointCount();
    engine::ui::Button* button = row(dialog, "APP_LAUNCH_1");
    tapRow(dialog, "APP_LAUNCH_1");
    EXPECT_EQ(common::PointManager::getPointCount(), before + 4);
    EXPECT_TRUE(common::DataManager::getInstance()->isQuestItemReceived("APP_LAUNCH_1"));
    // The open dialog updates the tapped row in place, disabling and greying it, since the rows
    // are not made again.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->getColor(), engine::Color3B(180, 180, 180));
    EXPECT_TRUE(messageOnTop());
    EXPECT_THAT(postNames(), IsEmpty());
    // The picture stays until the dialog is opened again.
    EXPECT_EQ(framesShown(button, "quest_item2.png"), 1);
    // Unlike an experience present, a point present leaves the dialog in its container.
    EXPECT_EQ(dialog->getParent(), container);
}

TEST_F(QuestDialogTest, RealTouchesOnARowTakeThePresentOnceWhenTheFingerLifts) {
    common::DataManager::getInstance()->addTotalAppLaunch();
    useQuests({quest("APP_LAUNCH", engine::Value(1), "ItemNo0", 4)});
    QuestDialog* dialog = open();
    const int before = common::PointManager::getPointCount();
    engine::ui::Button* button = row(dialog, "APP_LAUNCH_1");
    ASSERT_NE(button, nullptr);
    // Worked out once and used for both taps, so the second lands on the very spot that took the
    // present.
    const engine::Vec2 centre = testsupport::worldCentre(*button);
    touchBegan(centre);
    EXPECT_EQ(common::PointManager::getPointCount(), before) << "nothing while the finger is down";
    touchEnded(centre);
    EXPECT_EQ(common::PointManager::getPointCount(), before + 4);
    ASSERT_TRUE(messageOnTop());
    // The message would lie over the row, so it is removed first; the second tap then tests the
    // disabled row and not the message.
    container->getChildren().back()->removeFromParent();
    tap(centre);
    EXPECT_EQ(common::PointManager::getPointCount(), before + 4) << "a received present's row no longer reacts";
    EXPECT_FALSE(messageOnTop());
}

TEST_F(QuestDialogTest, CloseTellsTheMenuChecksTheDailyBonusAndLeaves) {
    useQuests({});
    QuestDialog* dialog = open();
    dialog->onClose(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    // Closing without taking a present posts the dialog notice alone, without the sim_menu_close
    // that follows a taken experience present.
    EXPECT_THAT(postNames(), ElementsAre("sim_main_menu_dialog_close"));
    EXPECT_TRUE(logged("DailyBonusDialog::init")) << "today's bonus is still due";
    EXPECT_THAT(effects(), ElementsAre("Sounds/cancell.mp3"));
    // The container ends with one child, the daily bonus, so the quest dialog has left and the
    // bonus has taken its place.
    ASSERT_EQ(container->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<DailyBonusDialog*>(container->getChildren().front()), nullptr);
}

}  // namespace
}  // namespace questtest
