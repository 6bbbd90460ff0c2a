/*
 * Opens the picture book's list and detail page on a main screen and calls their handlers
 * directly, then reads the outcome from the dialog container, the recorded posts and the log. The
 * two dialogs replace each other: a tab or an icon on the list, and a tab or the close on the
 * page, put the next dialog in the container. Most of these presses count only after a short
 * pause, which the opening helpers wait out on request. Tests that open several dialogs reset the
 * director or hide the page between rounds.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Common/DataManager.h"
#include "Common/ModalLayer.h"
#include "Common/SimFunc.h"
#include "GameDialog/PicBook/PicBookDetailDialog.h"
#include "GameDialog/PicBook/PicBookListDialog.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/dialogs/DialogFixture.h"
#include "host/calls/HostCallLog.h"
#include "support/ContentOverlay.h"
#include "support/NodeGeometry.h"

namespace booktest {
namespace {

using common::DataManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using TouchEventType = engine::ui::Widget::TouchEventType;

// The same numbers are passed to the creators, returned by getTab() and carried as tags by the tab
// buttons.
constexpr int kMainTab = 1;
constexpr int kEnemyTab = 2;

// Besides the two opening helpers it holds tree searches by name, layout member or tag, since the
// tests reach into the dialogs from outside.
class PicBookTest : public dialogtest::DialogFixture {
protected:
    // The list of `tab` on the main screen; `ready` waits out the pause before taps count.
    PicBookListDialog* openList(int tab, bool ready = true) {
        startMainScreen();
        PicBookListDialog* list = PicBookListDialogCreator::createLayer(tab);
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded here and callers have to check for null.
        EXPECT_NE(list, nullptr);
        if (!list) return nullptr;
        list->show();
        frames(1);
        if (ready) advance(0.4);
        // Drops whatever the opening posted, so that postNames() later lists only what the test's
        // presses caused.
        clearPosts();
        return list;
    }
    // Takes the same steps as openList(). A number without a record still gives a page, which the
    // star test relies on.
    PicBookDetailDialog* openDetail(int tab, int no, bool ready = true) {
        startMainScreen();
        PicBookDetailDialog* detail = PicBookDetailDialogCreator::createLayer(tab, no);
        EXPECT_NE(detail, nullptr);
        if (!detail) return nullptr;
        detail->show();
        frames(1);
        if (ready) advance(0.4);
        clearPosts();
        return detail;
    }

    // Looks at direct children only and keeps their order, which the position test uses as the
    // icon's index.
    static std::vector<engine::ui::Button*> icons(PicBookListDialog* list) {
        std::vector<engine::ui::Button*> found;
        for (engine::Node* child : list->getScrollView()->getChildren()) {
            if (auto* button = dynamic_cast<engine::ui::Button*>(child)) found.push_back(button);
        }
        return found;
    }
    // An icon carries its number as tag; null means that the tab has no such number.
    static engine::ui::Button* icon(PicBookListDialog* list, int no) {
        for (engine::ui::Button* button : icons(list)) {
            if (button->getTag() == no) return button;
        }
        return nullptr;
    }
    static bool showsFrame(engine::ui::Button* button, const char* name) {
        // Frames are compared by pointer. A name that is not loaded gives null and counts as not
        // shown, so a button without a frame cannot match by accident.
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        return frame && button->getNormalFrame() == frame;
    }
    // The dialog last shown into the container.
    template <class Dialog>
    Dialog* shown() const {
        // Doubles as a type check: an empty container and a last dialog of another type both give
        // null.
        return container->getChildren().empty() ? nullptr : dynamic_cast<Dialog*>(container->getChildren().back());
    }
    // Depth-first search that includes the root itself and returns the first match; a null root
    // gives null.
    static engine::Node* child(engine::Node* root, const char* name) {
        if (!root) return nullptr;
        if (root->getName() == name) return root;
        for (engine::Node* node : root->getChildren()) {
            if (engine::Node* found = child(node, name)) return found;
        }
        return nullptr;
    }
    // An unknown number gives an empty map, on which a later at() throws.
    static engine::ValueMap preyRecord(int no) {
        for (const engine::Value& entry : engine::FileUtils::getValueVectorFromFile(common::SimFunc::kEnemiesFile)) {
            if (entry.asValueMap().at("no").asInt() == no) return entry.asValueMap();
        }
        return {};
    }
    // The node the layout binds to the member of that name.
    static engine::Node* member(engine::Node* root, const std::string& name) {
        if (!root) return nullptr;
        // Nodes may have no layout names at all, so the pointer is tested before the member is
        // read.
        if (root->getLayoutNames() && root->getLayoutNames()->member == name) return root;
        for (engine::Node* node : root->getChildren()) {
            if (engine::Node* found = member(node, name)) return found;
        }
        return nullptr;
    }
    // The first control button of that tag: the list's tab buttons.
    static engine::ControlButton* button(engine::Node* root, int tag) {
        // The root itself is not considered, only what lies below it, and the root must not be
        // null.
        std::vector<engine::ControlButton*> found;
        collect(root, tag, found);
        return found.empty() ? nullptr : found.front();
    }
    // Adds a match before it descends into it, so the first entry is the first in tree order.
    static void collect(engine::Node* root, int tag, std::vector<engine::ControlButton*>& found) {
        for (engine::Node* node : root->getChildren()) {
            if (auto* control = dynamic_cast<engine::ControlButton*>(node); control && control->getTag() == tag) {
                found.push_back(control);
            }
            collect(node, tag, found);
        }
    }
};

TEST_F(PicBookTest, IconsFillThreeColumnsFromTheTopOfTheContainer) {
    struct Case {
        int tab;
        size_t count;
        float height;
    };
    // 13 forms: four full rows and one more; 9 prey kinds: three rows and an empty one.
    const Case cases[] = {{kMainTab, 13, 750}, {kEnemyTab, 9, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        PicBookListDialog* list = openList(c.tab);
        ASSERT_NE(list, nullptr);
        // The width asked for is 480; the scroll view never lets its container be narrower than itself.
        EXPECT_EQ(list->getScrollView()->getInnerContainerSize().height, c.height);
        const std::vector<engine::ui::Button*> placed = icons(list);
        ASSERT_EQ(placed.size(), c.count);
        for (size_t i = 0; i < placed.size(); ++i) {
            const engine::Size size = placed[i]->getContentSize();
            const float column = static_cast<float>(i % 3);
            // Rows are numbered from the bottom because y grows upwards. With a height of 750 the
            // first icon is in row 5, its top edge at 750; the thirteenth, index 12, is in row 5 -
            // 4 = 1. The division i / 3 must stay an integer one.
            const float row = c.height / 150 - static_cast<float>(i / 3);
            // Positions are icon centres, so half the size is added to the left edge and taken
            // from the top. Index 4, for example, has its left edge at 150 + 18 = 168 and its top
            // at 600.
            EXPECT_EQ(placed[i]->getPosition(),
                      engine::Vec2(size.width / 2 + column * 150 + 18, row * 150 - size.height / 2))
                << i;
        }
        engine::Director::reset();
    }
}

TEST_F(PicBookTest, WithoutRecordsTheListIsOneEmptyRow) {
    // The overlay holds the dialog's layout but none of the record files, so both tabs find
    // nothing to list.
    testsupport::ContentOverlay content;
    content.copySample({"ccbItems/PicBookListDialog.ccbi"});
    for (const int tab : {kMainTab, kEnemyTab}) {
        SCOPED_TRACE(tab);
        PicBookListDialog* list = openList(tab);
        ASSERT_NE(list, nullptr);
        // One row of 150 is asked for; the container is never smaller than the 550 x 405 view.
        EXPECT_EQ(list->getScrollView()->getInnerContainerSize(), engine::Size(550, 405));
        EXPECT_THAT(icons(list), IsEmpty());
        engine::Director::reset();
    }
}

TEST_F(PicBookTest, LeavingUnloadsTheCommonSheetAndTheTabsIcons) {
    PicBookListDialog* list = openList(kEnemyTab);
    ASSERT_NE(list, nullptr);
    auto* frames = engine::SpriteFrameCache::getInstance();
    // Both frames must be loaded while the list is open, otherwise their absence afterwards would
    // prove nothing.
    EXPECT_NE(frames->getSpriteFrameByName("nomal_icon_no01.png"), nullptr);
    EXPECT_NE(frames->getSpriteFrameByName("picbook_base.png"), nullptr);
    list->onClose(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    // The unloading is checked only after the pool has let go of the closed dialog.
    engine::AutoreleasePool::drain();
    EXPECT_EQ(frames->getSpriteFrameByName("nomal_icon_no01.png"), nullptr);
    EXPECT_EQ(frames->getSpriteFrameByName("picbook_base.png"), nullptr);
}

TEST_F(PicBookTest, OnlyMetFormsAndRarePreyAreLocked) {
    // One form and one rare prey are marked as met; the table below uses them as numbers 3 and 6,
    // next to unmet neighbours that show a lock.
    DataManager::getInstance()->setHaveMainCharacter("3a", true);
    DataManager::getInstance()->setHaveEnemy("rare_b", true);
    struct Case {
        int tab;
        int no;
        bool enabled;
        const char* frame;
    };
    // The egg, the level 1 form and common prey are open without having been met. The two grades
    // of rare prey have lock pictures of their own, so the frame is checked as well as the enabled
    // state.
    const Case cases[] = {
        {kMainTab, 13, true, "13.png"},                // the egg, level 0
        {kMainTab, 1, true, "01.png"},                 // level 1
        {kMainTab, 2, false, "player_icon_lock.png"},  // never owned
        {kMainTab, 3, true, "03.png"},                 // owned
        {kEnemyTab, 1, true, "nomal_icon_no01.png"},   // common, never met
        {kEnemyTab, 5, false, "enemy_rare_icon_lock.png"},
        {kEnemyTab, 6, true, "rare_icon_no06.png"},  // met
        {kEnemyTab, 8, false, "enemy_sp_rare_icon_lock.png"},
    };
    for (const int tab : {kMainTab, kEnemyTab}) {
        PicBookListDialog* list = openList(tab);
        ASSERT_NE(list, nullptr);
        for (const Case& c : cases) {
            // The table mixes both tabs, while only one list is open at a time.
            if (c.tab != tab) continue;
            SCOPED_TRACE(c.frame);
            engine::ui::Button* button = icon(list, c.no);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->isEnabled(), c.enabled);
            EXPECT_TRUE(showsFrame(button, c.frame));
        }
        engine::Director::reset();
    }
}

TEST_F(PicBookTest, OnlyTheMenusListOpensWithAnInterstitialAndTheOpenNotice) {
    // At 100 percent the advertisement is not left to chance, so its absence in the second round
    // can only come from the showAd argument.
    setInterstitialPercentage(100);
    for (const bool showAd : {true, false}) {
        SCOPED_TRACE(showAd ? "from the menu" : "from a tab or the detail");
        startMainScreen();
        PicBookListDialog* list = PicBookListDialogCreator::createLayer(kMainTab, showAd);
        ASSERT_NE(list, nullptr);
        list->show();
        // Two frames are few enough to catch the panel in the middle of its opening.
        frames(2);
        engine::Node* panel = member(list, "dialogBase");
        ASSERT_NE(panel, nullptr);
        // Compared with showAd instead of being expected true, so the second round also demands
        // that the panel is at full opacity and size from the start.
        EXPECT_EQ(panel->getOpacity() < 255, showAd) << "the opening fades the panel in";
        EXPECT_EQ(panel->getScale() < 1.0f, showAd) << "and scales it up";
        advance(1.0);
        EXPECT_EQ(interstitialsShown(), showAd ? 1 : 0);
        // The whole list of posts is compared, so an additional notice would fail as well as a
        // missing one.
        EXPECT_EQ(postNames(),
                  showAd ? std::vector<std::string>{"sim_main_menu_dialog_open"} : std::vector<std::string>{});
        EXPECT_EQ(panel->getOpacity(), 255);
        EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
        engine::Director::reset();
        // Shown interstitials and posts would otherwise carry over into the second round, which
        // expects none.
        host::HostCallLog::clear();
        clearPosts();
    }
}

TEST_F(PicBookTest, TabsAndIconsWaitForThePauseWhileCloseWorksAtOnce) {
    // Held, so that a press acting too early fails the checks instead of freeing the list.
    const engine::RefPtr<PicBookListDialog> held(openList(kMainTab, false));
    PicBookListDialog* list = held.get();
    ASSERT_NE(list, nullptr);
    // Only a single frame has passed since show(), so neither the tab nor the icon may act yet.
    // The missing log line shows that the tab press was turned away before the handler got going.
    list->onTab(button(list, kEnemyTab), engine::ControlEvent::TOUCH_UP_INSIDE);
    list->onIcon(icon(list, 1), TouchEventType::ENDED);
    EXPECT_EQ(shown<PicBookListDialog>(), list);
    EXPECT_FALSE(logged("PicBookListDialog::onTab"));

    DataManager::getInstance()->setGrantDailyBonus(true);  // else today's bonus dialog opens on close
    // No time is advanced before this call: closing has to work while the other presses are still
    // held back.
    list->onClose(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    EXPECT_THAT(postNames(), ElementsAre("sim_main_menu_dialog_close"));
    EXPECT_TRUE(container->getChildren().empty());
}

TEST_F(PicBookTest, ListLeavesForTheOtherTabOrTheDetailWithoutPosting) {
    const engine::RefPtr<PicBookListDialog> held(openList(kMainTab));  // the presses may free it
    PicBookListDialog* list = held.get();
    ASSERT_NE(list, nullptr);
    list->onTab(button(list, kMainTab), engine::ControlEvent::TOUCH_UP_INSIDE);
    EXPECT_EQ(shown<PicBookListDialog>(), list);  // the tab already shown

    list->onTab(button(list, kEnemyTab), engine::ControlEvent::TOUCH_UP_INSIDE);
    // One child means that the new list took the old one's place and does not lie on top of it.
    ASSERT_EQ(container->getChildren().size(), 1u);
    const engine::RefPtr<PicBookListDialog> heldPrey(shown<PicBookListDialog>());
    PicBookListDialog* prey = heldPrey.get();
    ASSERT_NE(prey, nullptr);
    EXPECT_EQ(prey->getTab(), kEnemyTab);
    // The list of the other tab is a new dialog with a pause of its own, which has to pass before
    // its icons answer.
    advance(0.4);

    // Only the end of a touch opens a page; its beginning must leave the list where it is.
    prey->onIcon(icon(prey, 5), TouchEventType::BEGAN);
    EXPECT_EQ(shown<PicBookListDialog>(), prey);
    // Number 1 is common prey and so is open without having been met.
    prey->onIcon(icon(prey, 1), TouchEventType::ENDED);
    ASSERT_EQ(container->getChildren().size(), 1u);
    PicBookDetailDialog* detail = shown<PicBookDetailDialog>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getTab(), kEnemyTab);
    // Moving between list and page stays inside the picture book, so the main menu must not be
    // told that a dialog closed or opened.
    EXPECT_THAT(postNames(), IsEmpty());
}

TEST_F(PicBookTest, APageShowsItsPicturesDescriptionAndItsTabsRate) {
    // Three forms against one prey make the two completion rates differ; with equal rates a page
    // showing the wrong tab's rate would pass unnoticed.
    for (const char* form : {"1", "2", "3a"}) DataManager::getInstance()->setHaveMainCharacter(form, true);
    DataManager::getInstance()->setHaveEnemy("nomal_a", true);
    // Read after the collection has been filled, so they match what the pages work out when they
    // open.
    const int mainRate = common::SimFunc::getMainCharacterCompleteRate();
    const int preyRate = common::SimFunc::getEnemyCharacterCompleteRate();
    ASSERT_NE(mainRate, preyRate) << "the rates must tell the tabs apart";
    struct Case {
        const char* what;
        int tab;
        int no;
        const char* name;
        const char* picture;
        int rate;
        std::string description;
    };
    // The two tabs build their picture paths differently, and the descriptions come from different
    // records, so each tab needs a row.
    const Case cases[] = {
        {"prey", kEnemyTab, 7, "ccbResources/PicBookDialog/EnemyDetail/Name/name_no7.png",
         "ccbResources/PicBookDialog/EnemyDetail/Character/rare_no07.png", preyRate,
         preyRecord(7).at("description").asString()},
        {"main character", kMainTab, 3, "ccbResources/PicBookDialog/MainCharaDetail/Name/no03.png",
         "ccbResources/PicBookDialog/MainCharaDetail/Character/zukan_chara03.png", mainRate,
         common::SimFunc::getMainCharacterPicBookInfo(3).at("description").asString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PicBookDetailDialog* detail = openDetail(c.tab, c.no);
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->getNameImagePath(), c.name);
        EXPECT_EQ(detail->getCharacterImagePath(), c.picture);
        // The paths alone do not show that the files exist; the absence of this log line covers
        // that.
        EXPECT_FALSE(logged("no picture"));
        auto* rate = dynamic_cast<engine::Label*>(child(detail, "completeLabel"));
        ASSERT_NE(rate, nullptr);
        EXPECT_EQ(rate->getString(), std::to_string(c.rate) + "％");
        auto* text = dynamic_cast<engine::Label*>(child(detail, "charaText"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), c.description);
        // Both info nodes are part of one shared layout, and the page hides the one that belongs
        // to the other tab.
        EXPECT_EQ(child(detail, "enemyInfo")->isVisible(), c.tab == kEnemyTab);
        EXPECT_EQ(child(detail, "mainCharaInfo")->isVisible(), c.tab == kMainTab);
        engine::Director::reset();
    }
}

TEST_F(PicBookTest, DetailTabsWaitForThePauseAndTheOwnTabStays) {
    struct Case {
        const char* what;
        int pageTab;
        int pressed;
        bool leaves;
    };
    const Case cases[] = {
        {"the prey tab on a form's page", kMainTab, kEnemyTab, true},
        {"the form tab on a prey's page", kEnemyTab, kMainTab, true},
        {"the page's own tab", kMainTab, kMainTab, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened without waiting, so that the first press below falls into the pause.
        PicBookDetailDialog* detail = openDetail(c.pageTab, 1, false);
        ASSERT_NE(detail, nullptr);
        const engine::RefPtr<PicBookDetailDialog> kept(detail);  // its tab is read after it left
        engine::ControlButton* tab = button(detail, c.pressed);
        ASSERT_NE(tab, nullptr);
        detail->onTab(tab, engine::ControlEvent::TOUCH_UP_INSIDE);
        EXPECT_FALSE(logged("PicBookDetailDialog::onTab")) << "not before the pause";
        // The same press is repeated after the pause; this check makes sure that the early one
        // really left the page in place.
        ASSERT_EQ(shown<PicBookDetailDialog>(), detail);
        advance(0.4);
        detail->onTab(tab, engine::ControlEvent::TOUCH_UP_INSIDE);
        // The page's own tab gets as far as the handler too, it just leads nowhere, so the log
        // line is expected in all three rows.
        EXPECT_TRUE(logged("PicBookDetailDialog::onTab"));
        ASSERT_EQ(container->getChildren().size(), 1u);
        if (c.leaves) {
            // Leaving hides the pressed tab button, which can still be looked at because the page
            // is kept alive.
            EXPECT_FALSE(tab->isVisible());
            PicBookListDialog* list = shown<PicBookListDialog>();
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->getTab(), c.pressed);
        } else {
            EXPECT_EQ(shown<PicBookDetailDialog>(), detail);
            EXPECT_TRUE(tab->isVisible());
        }
        EXPECT_THAT(postNames(), IsEmpty());
        engine::Director::reset();
        // The check before the pause looks for the absence of the handler's log line, so the one
        // from this row must not remain.
        engine::Log::clearCaptured();
    }
}

// The sample pack's page: the name picture sits on its plate clear of the rate plate, and the
// share buttons do not straddle the tab frame's edge.
TEST_F(PicBookTest, TheSamplePagesPlatesAndShareButtonsFitTogether) {
    for (const auto& [tab, no] : {std::pair{kMainTab, 3}, std::pair{kEnemyTab, 7}}) {
        SCOPED_TRACE(tab);
        PicBookDetailDialog* detail = openDetail(tab, no);
        ASSERT_NE(detail, nullptr);
        // The plate has no name to search for, so it is recognised by its frame.
        engine::SpriteFrame* plateFrame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("name_base.png");
        engine::Node* nameBase = member(detail, "charaNameBase");
        ASSERT_NE(nameBase, nullptr);
        ASSERT_EQ(nameBase->getChildrenCount(), 1u);
        const engine::Node* name = nameBase->getChildren().front();
        // Climbs from the node that holds the name picture to the nearest ancestor drawn with the
        // plate's frame, and ends with null if there is none.
        const engine::Node* plate = nameBase;
        while (plate && !(dynamic_cast<const engine::Sprite*>(plate) &&
                          static_cast<const engine::Sprite*>(plate)->getSpriteFrame() == plateFrame))
            plate = plate->getParent();
        ASSERT_NE(plate, nullptr) << "no name plate";
        EXPECT_TRUE(testsupport::liesWithin(testsupport::worldBox(name), testsupport::worldBox(plate)));
        // The rate plates are the children of the info node that belongs to the page's tab; the
        // other tab's node is left out because it is hidden.
        engine::Node* info = member(detail, tab == kMainTab ? "mainCharaInfo" : "enemyInfo");
        ASSERT_NE(info, nullptr);
        for (const engine::Node* ratePlate : info->getChildren())
            EXPECT_EQ(testsupport::overlapArea(testsupport::worldBox(name), testsupport::worldBox(ratePlate)), 0);

        const engine::Rect frame = testsupport::worldBox(member(detail, "mainCharaFrame"));
        const engine::Rect page = testsupport::worldBox(member(detail, "dialogBase"));
        std::vector<const engine::Node*> shares;
        // Walks the whole page with an explicit stack and gathers the nodes whose layout binds the
        // "onSNS" handler. The order in which they are found does not matter here.
        std::vector<const engine::Node*> todo{detail};
        while (!todo.empty()) {
            const engine::Node* node = todo.back();
            todo.pop_back();
            const auto* names = node->getLayoutNames();
            if (names && std::find(names->handlers.begin(), names->handlers.end(), "onSNS") != names->handlers.end())
                shares.push_back(node);
            todo.insert(todo.end(), node->getChildren().begin(), node->getChildren().end());
        }
        ASSERT_EQ(shares.size(), 3u);
        for (const engine::Node* share : shares) {
            const engine::Rect box = testsupport::worldBox(share);
            SCOPED_TRACE(share->getTag());
            EXPECT_TRUE(testsupport::liesWithin(box, page));
            // Either no part of the button lies on the frame or the whole of it does. A 40 by 40
            // button, for example, may overlap by 0 or 1600, and anything between means that the
            // edge cuts through it.
            const float inside = testsupport::overlapArea(box, frame);
            EXPECT_TRUE(inside == 0 || inside == box.size.width * box.size.height) << "straddles the frame's edge";
        }
        // Clears the page away before the loop opens the one for the other tab.
        detail->hide();
        frames(1);
    }
}

TEST_F(PicBookTest, StarsLightUpToTheRecordsRating) {
    struct Case {
        const char* what;
        engine::ValueMap record;
        // One entry for each of the five slots, in the order of the holder's children.
        std::vector<bool> lit;
    };
    const Case cases[] = {
        {"three stars", {{"no", engine::Value(1)}, {"star", engine::Value(3)}}, {true, true, true, false, false}},
        {"no stars", {{"no", engine::Value(1)}, {"star", engine::Value(0)}}, {false, false, false, false, false}},
        {"no rating", {{"no", engine::Value(1)}}, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PicBookDetailDialog* detail = openDetail(kEnemyTab, 99);  // no such prey: the page stays as laid out
        ASSERT_NE(detail, nullptr);
        // Feeds the record in directly, so the ratings do not depend on the content files. A
        // record without a rating counts like one with zero stars.
        detail->setCharacterInfo(c.record);
        std::vector<bool> lit;
        engine::Node* holder = child(detail, "stars");
        ASSERT_NE(holder, nullptr);
        // Each slot holds its lit star as the child with tag 1, and visibility is what switches
        // it.
        for (engine::Node* slot : holder->getChildren()) lit.push_back(slot->getChildByTag(1)->isVisible());
        EXPECT_EQ(lit, c.lit);
        engine::Director::reset();
    }
}

TEST_F(PicBookTest, SharesPostForTwitterAndFacebookOnlyAndWorkAtOnce) {
    // Opened without waiting out the pause, since sharing is not held back by it.
    PicBookDetailDialog* detail = openDetail(kMainTab, 1, false);
    ASSERT_NE(detail, nullptr);
    // Networks 1 and 2 are answered and a repeated press posts again, so 2, 2 and 1 make three
    // posts; 3 and 7 must add none.
    for (const int network : {2, 2, 1, 3, 7}) {
        engine::Node* sender = engine::Node::create();  // a share button carries its network as tag
        sender->setTag(network);
        detail->onSNS(sender, engine::ControlEvent::TOUCH_UP_INSIDE);
    }
    EXPECT_THAT(postNames(), ElementsAre("sns_share_pic_book", "sns_share_pic_book", "sns_share_pic_book"));
    EXPECT_EQ(shown<PicBookDetailDialog>(), detail);
}

TEST_F(PicBookTest, DetailReturnsToTheListOfItsTabAfterThePause) {
    const engine::RefPtr<PicBookDetailDialog> held(openDetail(kEnemyTab, 1, false));  // a close may free it
    PicBookDetailDialog* detail = held.get();
    ASSERT_NE(detail, nullptr);
    // Still inside the pause, so the page stays. This differs from the list, whose close works at
    // once.
    detail->onClose(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    EXPECT_EQ(shown<PicBookDetailDialog>(), detail);
    advance(0.4);
    detail->onClose(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    ASSERT_EQ(container->getChildren().size(), 1u);
    PicBookListDialog* list = shown<PicBookListDialog>();
    ASSERT_NE(list, nullptr);
    // The page was opened on the prey tab, so the list must come back on that tab and not on the
    // first.
    EXPECT_EQ(list->getTab(), kEnemyTab);
    EXPECT_THAT(postNames(), IsEmpty());
}

// The next dialog has to exist before the open one may leave. With its layout removed the creation
// fails, and the open dialog must stay in the container, its button visible and nothing posted.
TEST_F(PicBookTest, WhenTheNextDialogCannotBeMadeThePressLeavesEverythingAsItWas) {
    constexpr const char* kListLayout = "ccbItems/PicBookListDialog.ccbi";
    constexpr const char* kDetailLayout = "ccbItems/PicBookDetailDialog.ccbi";
    struct Case {
        const char* what;
        bool onDetail;        // else on the list of the main tab
        const char* removed;  // from the pack once the dialog is open
        // Presses on the open dialog; answers the pressed button, or null.
        std::function<engine::Node*(ModalLayer*)> press;
        // The log line expected for this way out; it shows that the press was accepted and the
        // creation failed, and not that the press was simply ignored.
        const char* why;
    };
    const Case cases[] = {
        {"an icon of the list", false, kDetailLayout,
         [](ModalLayer* open) -> engine::Node* {
             auto* list = static_cast<PicBookListDialog*>(open);
             engine::ui::Button* pressed = icon(list, 1);
             list->onIcon(pressed, TouchEventType::ENDED);
             return pressed;
         },
         "no page 1; the list stays"},
        {"the list's other tab", false, kListLayout,
         [](ModalLayer* open) -> engine::Node* {
             auto* list = static_cast<PicBookListDialog*>(open);
             engine::ControlButton* pressed = button(list, kEnemyTab);
             list->onTab(pressed, engine::ControlEvent::TOUCH_UP_INSIDE);
             return pressed;
         },
         "no list of tab 2; this one stays"},
        {"the page's other tab", true, kListLayout,
         [](ModalLayer* open) -> engine::Node* {
             auto* detail = static_cast<PicBookDetailDialog*>(open);
             engine::ControlButton* pressed = button(detail, kEnemyTab);
             detail->onTab(pressed, engine::ControlEvent::TOUCH_UP_INSIDE);
             return pressed;
         },
         "no list of tab 2; the page stays"},
        {"the page's close", true, kListLayout,
         [](ModalLayer* open) -> engine::Node* {
             static_cast<PicBookDetailDialog*>(open)->onClose(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
             return nullptr;
         },
         "no list of tab 1; the page stays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ContentOverlay pack;
        // Everything is copied first, so the single file removed later is the only thing lacking.
        // Each case makes a new overlay and so starts complete again.
        pack.copySample();
        // Opened while the pack is still complete and held by a reference, so that the comparison
        // below stays valid even if the press wrongly closes it. The cast gives both branches of
        // the condition a common type.
        const engine::RefPtr<ModalLayer> open(c.onDetail ? static_cast<ModalLayer*>(openDetail(kMainTab, 1))
                                                         : openList(kMainTab));
        ASSERT_TRUE(open);
        pack.remove(c.removed);
        // Holds the button as well; the page's close is pressed without a button and gives null
        // here.
        const engine::RefPtr<engine::Node> pressed(c.press(open.get()));
        EXPECT_TRUE(logged(c.why));
        ASSERT_EQ(container->getChildrenCount(), 1u);
        EXPECT_EQ(container->getChildren().front(), open.get());
        if (pressed) {
            // A successful change of dialog hides the pressed tab, so a failed one must leave it
            // visible for another try.
            EXPECT_TRUE(pressed->isVisible());
        }
        EXPECT_THAT(postNames(), IsEmpty());
        engine::Director::reset();
        engine::Log::clearCaptured();
    }
}

}  // namespace
}  // namespace booktest
