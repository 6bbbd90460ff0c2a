/*
 * Shows one tab of the picture book as a scrolling grid of icons and opens the page of the icon
 * pressed. The creator sets the tab, onEnter builds the grid from that tab's records, and each
 * button carries its record's number in its tag for onIcon to read. Locked entries are disabled
 * buttons with a lock picture. Changing tab replaces the whole dialog with a new list, and onClose
 * is where the book itself is left.
 */
#include "GameDialog/PicBook/PicBookListDialog.h"

#include <cstdio>
#include <string>

#include "Common/CommFunc.h"
#include "Common/DataManager.h"
#include "Common/SimFunc.h"
#include "Common/Sounds.h"
#include "GameDialog/PicBook/PicBookDetailDialog.h"
#include "GameDialog/PicBook/PicBookTabs.h"
#include "GameNotifications.h"
#include "Host/Metaps.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"
#include "engine/render/SpriteFrameCache.h"

using common::Sounds;
using engine::ui::Widget;
using picbook::field;

namespace {

// The frame is looked up by name among the loaded sheets, so the caller has to add its sheet
// first. The tag is the link back to the record: onIcon passes it on as the page number.
engine::ui::Button* iconButton(const char* frame, int no, bool enabled) {
    engine::ui::Button* button = engine::ui::Button::create();
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->setTag(no);
    // A locked icon is disabled, so a tap on it does not open a page.
    button->setEnabled(enabled);
    button->loadTextureNormal(frame, Widget::TextureResType::PLIST);
    return button;
}

}  // namespace

std::span<const common::MemberBinding<PicBookListDialog>> PicBookListDialog::layoutMembers() {
    // Static, so the span handed back still refers to a live array.
    static constexpr common::MemberBinding<PicBookListDialog> members[] = {
        common::bindMember<&PicBookListDialog::metapsBtn_>("metapsBtn"),
        common::bindMember<&PicBookListDialog::dialogBase_>("dialogBase"),
        common::bindMember<&PicBookListDialog::frames_>("frames"),
        common::bindMember<&PicBookListDialog::mainCharaFrame_>("mainCharaFrame"),
        common::bindMember<&PicBookListDialog::enemyFrame_>("enemyFrame"),
        common::bindMember<&PicBookListDialog::scrollPosition_>("scrollPosition"),
    };
    return members;
}

std::span<const common::HandlerBinding<PicBookListDialog>> PicBookListDialog::layoutHandlers() {
    static constexpr common::HandlerBinding<PicBookListDialog> handlers[] = {
        {"onTab", &PicBookListDialog::onTab},
        {"onClose", &PicBookListDialog::onClose},
        {"onMetaps", &PicBookListDialog::onMetaps},
    };
    return handlers;
}

// Lists just the sheet common to both tabs. The icon sheet depends on the tab and is registered in
// createLayer instead.
std::span<const char* const> PicBookListDialog::unloadedSheets() {
    static constexpr const char* sheets[] = {picbook::kCommonSheet};
    return sheets;
}

void PicBookListDialog::onEnter() {
    LayoutDialog::onEnter();
    if (metapsBtn_) metapsBtn_->setVisible(false);
    picbook::raiseTabFrame(mainCharaFrame_.get(), enemyFrame_.get(), tab_);
    common::CommFunc::setCascadeOpacity(dialogBase_.get());
    // Reads tab_, so the tab has to be set before the list is shown.
    setScrollContents();
}

void PicBookListDialog::onEnterTransitionDidFinish() {
    LayoutDialog::onEnterTransitionDidFinish();
    // The opening that ends in an advertisement is run just for a list created with showAd; the
    // two-argument creator is the way to ask for it.
    if (showAd_) runOpening(dialogBase_.get(), createFadeInShowAdAction(kAdPlacement));
    // onTab and onIcon ignore presses until this has run. onClose does not wait.
    picbook::runReadyDelay(this, [this] { ready_ = true; });
}

bool PicBookListDialog::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    LayoutDialog::onTouchBegan(touch, event);
    const engine::Vec2 at = touch ? touch->getLocation() : engine::Vec2();
    engine::log("x:%f, y:%f ", static_cast<double>(at.x), static_cast<double>(at.y));
    // True whatever the base class answered, so this dialog claims the touch.
    return true;
}

engine::ui::Button* PicBookListDialog::__createMainCharaButton(const engine::ValueMap& record) {
    // Has to precede iconButton, which finds "07.png" and the lock picture by frame name.
    // createLayer registers the same sheet for unloading, so the two must stay in step.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(picbook::kMainCharaIconSheet,
                                                                     picbook::kMainCharaIconTexture);
    const int level = field(record, "level").asInt();
    const std::string key = field(record, "key").asString();
    const int no = field(record, "no").asInt();
    // The egg and the first form are always in the book.
    const bool shown = level == 0 || level == 1 || common::DataManager::getInstance()->haveMainCharacter(key.c_str());
    char frame[50];
    if (shown) {
        // Form 7 uses frame "07.png"; locked forms share one picture whatever their number.
        std::snprintf(frame, sizeof frame, "%02d.png", no);
    } else {
        std::snprintf(frame, sizeof frame, "player_icon_lock.png");
    }
    return iconButton(frame, no, shown);
}

// Same shape as the button for forms, but the picture depends on the rarity as well as on whether
// the prey has been met.
engine::ui::Button* PicBookListDialog::__createEnemyButton(const engine::ValueMap& record) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(picbook::kEnemyIconSheet,
                                                                     picbook::kEnemyIconTexture);
    const std::string key = field(record, "key").asString();
    const std::string rarity = field(record, "rarity").asString();
    const int no = field(record, "no").asInt();
    char frame[50];
    bool shown = true;
    // Both conditions are needed to lock an icon. An unmet "sp_rare" gets
    // "enemy_sp_rare_icon_lock.png", while a met "rare" with number 5 gets "rare_icon_no05.png".
    if (!common::DataManager::getInstance()->haveEnemy(key.c_str()) && (rarity == "rare" || rarity == "sp_rare")) {
        // Common prey show themselves before they are met; rare ones stay locked.
        shown = false;
        std::snprintf(frame, sizeof frame, "enemy_%s_icon_lock.png", rarity.c_str());
    } else {
        std::snprintf(frame, sizeof frame, "%s_icon_no%02d.png", rarity.c_str(), no);
    }
    return iconButton(frame, no, shown);
}

// Builds the view, sizes its inner container from the number of records, then places the icons
// from the top row down, left to right.
void PicBookListDialog::setScrollContents() {
    scrollView_ = engine::ui::ScrollView::create();
    scrollView_->setContentSize(engine::Size(kViewWidth, kViewHeight));
    scrollView_->setPosition(engine::Vec2(0, 0));
    // Anchored at its top left corner, so the view hangs down from scrollPosition_.
    scrollView_->setAnchorPoint(engine::Vec2(0, 1));
    scrollView_->setBounceEnabled(true);
    scrollView_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    // Without a parent node the grid is still built, then dropped at the end of this method.
    if (scrollPosition_) {
        scrollPosition_->addChild(scrollView_);
    } else {
        engine::log("PicBookListDialog::setScrollContents: no scrollPosition; the list is not shown");
    }

    // Forms come from SimFunc and prey straight from the enemies file; both arrive as a vector of
    // maps, so one loop serves them.
    const bool main = picbook::isMainCharaTab(tab_);
    const engine::ValueVector records = main ? common::SimFunc::getMainCharacterPicBookInfos()
                                             : engine::FileUtils::getValueVectorFromFile(common::SimFunc::kEnemiesFile);
    // Whole rows only, since the division drops the remainder; the extra row added to the height
    // holds that remainder. With 2 * kColumns + 1 records, rows is 2 and the container is 3 cells
    // high.
    const int rows = static_cast<int>(records.size()) / kColumns;
    scrollView_->setInnerContainerSize(engine::Size(kContainerWidth, static_cast<float>(rows + 1) * kCell));

    int column = 0;
    // y grows upwards, so the first icons take the highest row number and row counts down. In the
    // example above the rows used are 3, 2 and 1.
    int row = rows + 1;
    for (const engine::Value& entry : records) {
        // Skipped before column moves on, so a malformed entry leaves no gap in the grid.
        if (entry.getType() != engine::Value::Type::MAP) continue;
        engine::ui::Button* icon =
            main ? __createMainCharaButton(entry.asValueMap()) : __createEnemyButton(entry.asValueMap());
        icon->addTouchEventListener(this, &PicBookListDialog::onIcon);
        const engine::Size size = icon->getContentSize();
        // The position is the icon's centre, hence the half sizes. Its left edge lands at column *
        // kCell + kColumnInset and its top edge at row * kCell, so icons of different sizes still
        // line up at the top left of their cells.
        icon->setPosition(engine::Vec2(size.width / 2 + static_cast<float>(column) * kCell + kColumnInset,
                                       static_cast<float>(row) * kCell - size.height / 2));
        scrollView_->addChild(icon);
        // Counts after placing: once kColumns icons stand in a row, the next one starts at column
        // 0 a row lower.
        if (++column % kColumns == 0) {
            column = 0;
            --row;
        }
    }
    // Clearing the member lets onIcon's null test cover this case.
    if (!scrollPosition_) scrollView_ = nullptr;
}

void PicBookListDialog::onTab(engine::Ref* sender, engine::ControlEvent) {
    if (!ready_) return;
    engine::log("PicBookListDialog::onTab");
    Sounds::playSE(kForwardSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    // The open tab's own button does nothing beyond the sound.
    if (!button || button->getTag() == tab_) return;
    // Created before this list gives anything up, and held by a reference so that it lives through
    // hide until it is shown.
    engine::RefPtr<PicBookListDialog> next(PicBookListDialogCreator::createLayer(button->getTag()));
    if (!next) {
        engine::log("PicBookListDialog::onTab: no list of tab %d; this one stays", button->getTag());
        return;
    }
    button->setVisible(false);
    hide();
    next->show();
}

void PicBookListDialog::onIcon(engine::Ref* sender, TouchEventType event) {
    // The listener is called for the other touch phases too; acting on ENDED alone opens one page
    // per tap.
    if (!ready_ || event != TouchEventType::ENDED) return;
    auto* icon = dynamic_cast<engine::Node*>(sender);
    if (!icon) return;
    engine::log("PicBookListDialog::onIcon");
    Sounds::playSE(kForwardSound);
    const int no = icon->getTag();
    // The page belongs to the same tab, since numbers are looked up per tab.
    PicBookDetailDialog* detail = PicBookDetailDialogCreator::createLayer(tab_, no);
    if (!detail) {
        engine::log("PicBookListDialog::onIcon: no page %d; the list stays", no);
        return;
    }
    // From here on the page exists, so the list may change; a failure above leaves icon and
    // scrolling as they were.
    icon->setVisible(false);
    if (scrollView_) scrollView_->setEnabled(false);
    // Shown before this list hides, the reverse of onTab, where a RefPtr holds the new dialog
    // across hide.
    detail->show();
    hide();
}

void PicBookListDialog::onClose(engine::Ref*, engine::ControlEvent) {
    engine::log("PicBookListDialog::onClose");
    Sounds::playSE(kCloseSound);
    // Posted here and not in onTab or onIcon, because those move within the book while this one
    // leaves it.
    engine::NotificationCenter::getInstance()->postNotification(GameNotification::kMainMenuDialogClose);
    // The daily bonus is checked at this point, as the player leaves the book.
    common::SimFunc::checkDailyBonus();
    hide();
}

void PicBookListDialog::onMetaps(engine::Ref*, engine::ControlEvent) {
    engine::log("PicBookListDialog::onMetaps");
    Sounds::playSE(kCloseSound);
    Ads::Metaps::offerWall();
}

PicBookListDialog* PicBookListDialogCreator::createLayer(int tab) { return createLayer(tab, false); }

PicBookListDialog* PicBookListDialogCreator::createLayer(int tab, bool showAd) {
    PicBookListDialog* dialog = common::DialogCreator<PicBookListDialog>::createDialog();
    // The calls below need a dialog, so a layout that could not be read ends here with null.
    if (!dialog) return nullptr;
    dialog->setTab(tab);
    dialog->setShowAd(showAd);
    // Just the icon sheet of this tab is registered, the one its buttons load. A list of the other
    // tab is a separate dialog and registers its own.
    dialog->unloadSheetWhenFreed(picbook::isMainCharaTab(tab) ? picbook::kMainCharaIconSheet
                                                              : picbook::kEnemyIconSheet);
    return dialog;
}
