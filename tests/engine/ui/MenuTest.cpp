/*
 * Checks the layout, touch handling and picture states of menus by sending touches at the items'
 * world positions. Each item's callback stores its sender's tag, so the fixture's list shows which
 * items were activated and in what order. Tests that need another reaction replace the callback or
 * add a second menu of their own.
 */
#include <gmock/gmock.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::uitest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Three text items, tags 1 to 3, aligned 30 points apart at (80, 500), like the test scene's.
class MenuTest : public UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        std::vector<MenuItem*> items;
        for (int tag = 1; tag <= 3; ++tag) {
            auto* label = Label::createWithSystemFont("Item" + std::to_string(tag), "Arial", 24);
            // The tag is read from the sender, not captured, so a wrong sender shows up as a wrong
            // number in the list.
            MenuItemLabel* item = MenuItemLabel::create(
                label, [this](Ref* sender) { activated.push_back(static_cast<Node*>(sender)->getTag()); });
            item->setTag(tag);
            items.push_back(item);
        }
        menu = Menu::createWithArray(items);
        menu->alignItemsVerticallyWithPadding(30.0f);
        menu->setPosition(80, 500);
        menu->setColor(Color3B(255, 0, 255));
        scene->addChild(menu, 5);
    }
    MenuItem* item(int tag) { return static_cast<MenuItem*>(menu->getChildByTag(tag)); }
    // Item positions are relative to the menu, while the touch helpers take scene points; for tag
    // 2 this turns (0, 0) into (80, 500).
    Vec2 centreOf(int tag) { return menu->convertToWorldSpace(item(tag)->getPosition()); }

    Menu* menu = nullptr;
    std::vector<int> activated;
};

TEST_F(MenuTest, ItemsStandInAColumnCentredOnTheMenu) {
    const float h = item(1)->getContentSize().height;
    // Neighbouring centres lie half a height, the 30 point gap and another half height apart,
    // since all three labels are equally high.
    EXPECT_FLOAT_EQ(item(1)->getPositionY() - item(2)->getPositionY(), h + 30.0f);
    EXPECT_FLOAT_EQ(item(2)->getPositionY(), 0.0f);
    EXPECT_FLOAT_EQ(item(3)->getPositionY(), -(h + 30.0f));
    EXPECT_EQ(centreOf(2), Vec2(80, 500));
    EXPECT_EQ(item(1)->getDisplayedColor(), Color3B(255, 0, 255)) << "the menu's colour reaches the items";
    EXPECT_EQ(static_cast<MenuItemLabel*>(item(1))->getLabel()->getDisplayedColor(), Color3B(255, 0, 255));
}

TEST_F(MenuTest, LiftingTheFingerOverAnItemActivatesItWithItselfAsSender) {
    tap(centreOf(3));
    EXPECT_THAT(activated, ElementsAre(3));
    down(centreOf(1));
    EXPECT_TRUE(item(1)->isSelected());
    // Selection follows the finger while it is down, and only the item under it at the end is
    // activated.
    move(centreOf(2));
    EXPECT_FALSE(item(1)->isSelected());
    EXPECT_TRUE(item(2)->isSelected());
    up(centreOf(2));
    EXPECT_THAT(activated, ElementsAre(3, 2));
    down(centreOf(1));
    move(Vec2(600, 100));
    up(Vec2(600, 100));
    EXPECT_THAT(activated, ElementsAre(3, 2)) << "let go over no item: nothing";
}

TEST_F(MenuTest, TakesOnlyTouchesOnItemsAndSwallowsThem) {
    addCatcher();
    tap(Vec2(600, 100));
    EXPECT_EQ(caught, 1) << "a touch on no item goes on";
    tap(centreOf(1));
    EXPECT_EQ(caught, 1) << "a touch on an item stops at the menu";
    // A disabled item and a hidden menu both let the touch through, so the two taps that follow
    // raise the count from 1 to 3.
    item(2)->setEnabled(false);
    tap(centreOf(2));
    menu->setVisible(false);
    tap(centreOf(1));
    EXPECT_EQ(caught, 3);
    EXPECT_THAT(activated, ElementsAre(1));
    EXPECT_EQ(item(2)->getColor(), static_cast<MenuItemLabel*>(item(2))->getDisabledColor());
}

TEST_F(MenuTest, AnItemMayFreeItsMenu) {
    int freedCalls = 0;
    // This replaces the recording callback and removes the menu while its own touch is still being
    // handled.
    item(1)->setCallback([&](Ref*) {
        ++freedCalls;
        menu->removeFromParent();
    });
    tap(centreOf(1));
    EXPECT_EQ(freedCalls, 1);
    // The drain lets go of what the pool still held of the menu, so the member pointer must not be
    // used from here on; the last tap therefore uses plain coordinates.
    AutoreleasePool::drain();
    tap(Vec2(80, 500));
    EXPECT_EQ(freedCalls, 1);
}

TEST_F(MenuTest, PictureItemsShowThePictureOfTheirState) {
    auto* image = MenuItemImage::create();
    image->setNormalSpriteFrame(frame("skip", 60, 40));
    image->setSelectedSpriteFrame(frame("skip_on", 60, 40));
    int skipped = 0;
    image->setCallback([&](Ref*) { ++skipped; });
    // Placed well away from the text column at x 80, so the two menus cannot compete for the
    // touch.
    Menu* skipMenu = Menu::createWithItem(image);
    skipMenu->setPosition(500, 100);
    scene->addChild(skipMenu, 6);
    EXPECT_EQ(image->getContentSize(), Size(60, 40));
    down(Vec2(500, 100));
    EXPECT_TRUE(image->getSelectedImage()->isVisible());
    EXPECT_FALSE(image->getNormalImage()->isVisible());
    up(Vec2(500, 100));
    EXPECT_TRUE(image->getNormalImage()->isVisible());
    EXPECT_EQ(skipped, 1);
}

}  // namespace
}  // namespace engine::uitest
