#include <gmock/gmock.h>

#include <functional>

#include "Common/DataManager.h"
#include "Common/PointManager.h"
#include "GameDialog/GeneralDialog.h"
#include "GameDialog/ItemUseDialog.h"
#include "engine/base/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ControlButton.h"
#include "game/items/ItemDialogsFixture.h"
#include "support/ContentOverlay.h"

namespace itemstest {
namespace {

using common::DataManager;
using common::PointManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ItemUseDialogTest : public ItemDialogsFixture {
protected:
    // Uses EXPECT because an ASSERT cannot stand in a function that returns a value, so a failed
    // creation comes back as null and the caller has to check for it.
    ItemUseDialog* open(int itemType, int afterView = 0) {
        ItemUseDialog* dialog = ItemUseDialogCreator::createLayer(itemType, afterView);
        EXPECT_NE(dialog, nullptr);
        if (dialog) dialog->show();
        return dialog;
    }

    // Calls the handler directly instead of tapping, so it runs even when the button is disabled.
    // That is how the tests below show that the handler itself refuses an item.
    static void use(ItemUseDialog* dialog) { dialog->onUse(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE); }

    // The grey (140, 140, 140) and the disabled state must go together: a grey button that is
    // still enabled, or a disabled one in another colour, fails here whichever answer the caller
    // expects.
    static bool usable(ItemUseDialog* dialog) {
        engine::ControlButton* button = dialog->getUseControl();
        const engine::Color3B& color = button->getColor();
        const bool grey = color.r == 140 && color.g == 140 && color.b == 140;
        EXPECT_EQ(button->isEnabled(), !grey);
        return button->isEnabled();
    }

    static std::string itemText(int type, const char* field) {
        const engine::ValueMap infos = engine::FileUtils::getValueMapFromFile(ItemUseDialog::kItemInfosFile);
        return infos.at(std::to_string(type)).mapRef().at(field).asString();
    }

    // A content folder with the sample layouts and pictures and an item file without `missing`.
    void useItemInfosWithout(int missing) {
        // The sample is copied first so that the other entries and the pictures stay in place and
        // only one entry goes. Call this before opening the dialog, which reads the item file
        // under the same name.
        content_.copySample();
        engine::ValueMap infos = content_.readMap(ItemUseDialog::kItemInfosFile);
        infos.erase(std::to_string(missing));
        content_.write(ItemUseDialog::kItemInfosFile, engine::Value(infos));
    }

    // A member, so the folder lasts until the fixture is destroyed after the test and each test
    // starts with its own.
    testsupport::ContentOverlay content_;
};

TEST_F(ItemUseDialogTest, TheConfirmViewShowsTheItemAndGreysTheButtonWhileItCannotBeUsed) {
    struct Case {
        const char* what;
        int type;
        std::function<void()> state;
        bool usable;
    };
    // Each `state` is applied on top of the defaults set in the loop: 5 points, all slots off, no
    // boosts, ads shown. An empty lambda therefore means the defaults themselves. Type 1 is
    // refused only with all three slots on; with 1 and 2 on it is still usable.
    const Case cases[] = {
        {"wave call, no points", 0, [] { PointManager::setPoint(0); }, false},
        {"wave call, one point", 0, [] { PointManager::setPoint(1); }, true},
        {"shorter waits, a slot free", 1,
         [] {
             PointManager::setEnemyAdventTimeMinusEnabled(1, true);
             PointManager::setEnemyAdventTimeMinusEnabled(2, true);
         },
         true},
        {"shorter waits, all slots on", 1,
         [] {
             for (int slot = 1; slot <= 3; ++slot) PointManager::setEnemyAdventTimeMinusEnabled(slot, true);
         },
         false},
        {"double EXP off", 2, [] {}, true},
        {"double EXP on", 2, [] { PointManager::setExpItemMaxUpEnabled(true); }, false},
        {"more prey on", 3, [] { PointManager::setEnemyAdventMaxUpEnabled(true); }, false},
        {"ads removed", 4, [] { DataManager::getInstance()->setAdDeleted(true); }, false},
        {"ads shown", 4, [] {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this reset a case would inherit the one before it: "ads removed" would leave the
        // flag set and "ads shown" would then find the button grey.
        PointManager::setPoint(5);
        for (int slot = 1; slot <= 3; ++slot) PointManager::setEnemyAdventTimeMinusEnabled(slot, false);
        PointManager::setExpItemMaxUpEnabled(false);
        PointManager::setEnemyAdventMaxUpEnabled(false);
        DataManager::getInstance()->setAdDeleted(false);
        c.state();

        ItemUseDialog* dialog = open(c.type);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->getBeforeUses()->isVisible());
        EXPECT_FALSE(dialog->getAfterUses()->isVisible());
        EXPECT_EQ(dialog->getDescriptionLabel()->getString(), itemText(c.type, "description"));
        // Has to be an ASSERT, since front() on an empty list is undefined.
        ASSERT_EQ(dialog->getItemPosition()->getChildrenCount(), 1u);
        auto* picture = dynamic_cast<engine::Sprite*>(dialog->getItemPosition()->getChildren().front());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getSpriteFrame(),
                  engine::SpriteFrameCache::getInstance()->findSpriteFrame(itemText(c.type, "frame_path")));
        EXPECT_EQ(usable(dialog), c.usable);
        dialog->hide();
    }
}

TEST_F(ItemUseDialogTest, EachItemTakesEffectReportsItselfAndLeavesItsMessage) {
    struct Case {
        int type;
        const char* label;
        std::function<bool()> applied;
    };
    // Type 0 is left out because it spends a point and ends in a result view instead of a message;
    // it has its own test below.
    const Case cases[] = {
        {1, "ENEMY_ADVENT_TIME_MINUS", [] { return PointManager::getEnemyAdventTimeMinusEnabledCount() == 1; }},
        {2, "EXP_ITEM_DOUBLE", [] { return PointManager::isExpItemMaxUpEnabled(); }},
        {3, "ENEMY_ADVENT_MAX_UP", [] { return PointManager::isEnemyAdventMaxUpEnabled(); }},
        {4, "AD_DELETED", [] { return DataManager::getInstance()->isAdDeleted(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PointManager::setPoint(5);
        ItemUseDialog* dialog = open(c.type);
        ASSERT_NE(dialog, nullptr);
        // Cleared after the opening, so the exact lists below hold only what the use itself posts
        // and logs.
        clearPosts();
        engine::Log::clearCaptured();
        use(dialog);
        EXPECT_TRUE(c.applied());
        EXPECT_EQ(PointManager::getPointCount(), 5);
        EXPECT_THAT(postNames(), ElementsAre("sim_item_use"));
        EXPECT_THAT(analyticsEvents(), ElementsAre(std::string("Item Use ") + c.label));
        // One dialog left means that the message took the place of the confirm view instead of
        // lying over it.
        ASSERT_EQ(shownDialogs().size(), 1u);
        auto* message = topDialog<GeneralDialog>();
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->getLabel()->getString(), itemText(c.type, "usedDescription"));
        // A new confirm dialog for the same item now refuses.
        ItemUseDialog* again = open(c.type);
        // One use fills one of the three slots, so type 1 can be used again; the other three are
        // single flags that are already on.
        EXPECT_EQ(usable(again), c.type == 1);
        // shownDialogs() returns its own vector, so removing nodes from the container does not
        // disturb this loop. The container must be empty again for the next case's count of one.
        for (engine::Node* shown : shownDialogs()) shown->removeFromParent();
    }
}

TEST_F(ItemUseDialogTest, RemovingTheAdvertisingHidesTheBannerAtOnce) {
    use(open(4));
    EXPECT_TRUE(logged("バナー広告を消す"));
    EXPECT_TRUE(DataManager::getInstance()->isAdDeleted());
}

TEST_F(ItemUseDialogTest, TheShorterWaitsFillTheThreeSlotsInTurn) {
    // `slot` is also the expected count: after the first use one slot is on, after the third all
    // three, and the dialog opened after the loop has to refuse.
    for (int slot = 1; slot <= 3; ++slot) {
        ItemUseDialog* dialog = open(1);
        ASSERT_TRUE(usable(dialog));
        use(dialog);
        EXPECT_EQ(PointManager::getEnemyAdventTimeMinusEnabledCount(), slot);
    }
    EXPECT_FALSE(usable(open(1)));
}

TEST_F(ItemUseDialogTest, TheWaveCallSpendsAPointAndItsResultViewClosesOnATouchAfterItsOpening) {
    PointManager::setPoint(1);
    ItemUseDialog* dialog = open(0);
    ASSERT_NE(dialog, nullptr);
    clearPosts();
    use(dialog);
    EXPECT_EQ(PointManager::getPointCount(), 0);
    // The order is part of the check: the wave's own notice, then the changed points, then the
    // general notice that an item was used.
    EXPECT_THAT(postNames(), ElementsAre("sim_item_use_enemy_appear", "point_update", "sim_item_use"));
    EXPECT_THAT(analyticsEvents(), ElementsAre("Item Use ENEMY_APPEAR"));

    ASSERT_EQ(shownDialogs().size(), 1u);
    auto* result = topDialog<ItemUseDialog>();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isResultView());
    EXPECT_FALSE(result->getBeforeUses()->isVisible());
    EXPECT_TRUE(result->getAfterUses()->isVisible());
    // The view keeps both counts around the use: the single point before it and the 0 left after
    // it.
    EXPECT_EQ(result->getBeforePointLabel()->getString(), "1コ");
    EXPECT_EQ(result->getAfterPointLabel()->getString(), "0コ");
    EXPECT_EQ(result->getAfterDescriptionLabel()->getString(), itemText(0, "usedDescription"));

    // The first touch comes one frame after the result view appears and must be ignored; the same
    // touch 0.3 seconds later closes it.
    frames(1);
    tap(engine::Vec2(5, 5));
    EXPECT_EQ(shownDialogs().size(), 1u) << "closed before its opening finished";
    advance(0.3);
    tap(engine::Vec2(5, 5));
    EXPECT_THAT(shownDialogs(), IsEmpty());
    EXPECT_FALSE(usable(open(0)));
}

TEST_F(ItemUseDialogTest, TheConfirmViewClosesOnlyThroughItsButtons) {
    ItemUseDialog* dialog = open(2);
    // Lets the opening finish, so the touch below is not ignored merely for coming too early. The
    // view stays although isClosable() is true.
    advance(0.3);
    EXPECT_TRUE(dialog->isClosable());
    tap(engine::Vec2(5, 5));
    ASSERT_EQ(shownDialogs().size(), 1u);
    clearPosts();
    // The layout's buttons: use, then cancel.
    const auto buttons = visibleButtons(dialog);
    // Guards the index below: another visible button could shift the order and the tap would land
    // on something other than cancel.
    ASSERT_EQ(buttons.size(), 2u);
    tapOn(buttons[1]);
    EXPECT_TRUE(logged("ItemUseDialog::onClose"));
    EXPECT_THAT(shownDialogs(), IsEmpty());
    EXPECT_THAT(postNames(), IsEmpty());
    EXPECT_FALSE(PointManager::isExpItemMaxUpEnabled());
}

// With the entry gone there is no picture, yet the point check still holds: at 0 points the button
// is grey, and the handler, called anyway, posts nothing, takes nothing and leaves the same dialog
// on top.
TEST_F(ItemUseDialogTest, AnItemWithoutItsEntryIsStillCheckedAndNeverFree) {
    useItemInfosWithout(0);
    PointManager::setPoint(0);
    ItemUseDialog* dialog = open(0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getItemPosition()->getChildrenCount(), 0u);
    EXPECT_FALSE(usable(dialog));
    clearPosts();
    use(dialog);
    EXPECT_THAT(postNames(), IsEmpty());
    EXPECT_EQ(PointManager::getPointCount(), 0);
    EXPECT_EQ(topDialog<ItemUseDialog>(), dialog);
}

// Type 4 needs no points, so the missing entry does not stop the use; only the closing message
// changes, to a fixed text.
TEST_F(ItemUseDialogTest, AnUsableItemWithoutItsEntryFallsBackToTheGeneralText) {
    useItemInfosWithout(4);
    ItemUseDialog* dialog = open(4);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(usable(dialog));
    use(dialog);
    auto* message = topDialog<GeneralDialog>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getLabel()->getString(), "アイテムを使いました");
}

// 7 lies outside the types 0 to 4 used above. The dialog still opens, but neither the button nor a
// direct call of the handler does anything.
TEST_F(ItemUseDialogTest, AnUnknownItemCannotBeUsed) {
    ItemUseDialog* dialog = open(7);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(usable(dialog));
    clearPosts();
    use(dialog);
    EXPECT_THAT(postNames(), IsEmpty());
    EXPECT_EQ(topDialog<ItemUseDialog>(), dialog);
}

}  // namespace
}  // namespace itemstest
