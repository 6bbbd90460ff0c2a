/*
 * Asks the player to confirm one item, applies its effect and reports the use. The creator stores
 * the item number and the view choice; onEnter then loads the item's content and fills either the
 * confirm view or the result view. A press on the use button runs through canUseItem, applyItem,
 * the notifications and showFollowUp before the dialog hides. The enemy-appear item spends a point
 * here and is followed by a second dialog of the same class in its result view. Nothing is spent
 * or switched on before onUse runs.
 */
#include "GameDialog/ItemUseDialog.h"

#include <optional>
#include <string>

#include "BoundedFormat.h"
#include "Common/CommFunc.h"
#include "Common/DataManager.h"
#include "Common/PointManager.h"
#include "Common/SimFunc.h"
#include "Common/Sounds.h"
#include "GameDialog/GeneralDialog.h"
#include "GameNotifications.h"
#include "Host/AdManager.h"
#include "Host/GoogleAnalytics.h"
#include "MainScreen.h"
#include "engine/base/FileUtils.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/SpriteFrameCache.h"

using common::PointManager;

namespace {

// Both are applied to the size the layout gave the description: a 20 point label is drawn at 16
// with a line height of 26.
constexpr float kDescriptionSizeCut = 4.0f;
constexpr float kDescriptionLineGap = 6.0f;

void post(const char* name, engine::Ref* object = nullptr) {
    engine::NotificationCenter::getInstance()->postNotification(name, object);
}

// A balance of 12 reads "12コ".
std::string pointsText(int points) { return boundedFormat(32, "%dコ", points); }

// A null label is skipped, so callers need not check that the layout supplied it.
void useMainFont(engine::Label* label, float size) {
    if (label) label->setTTFConfig(common::CommFunc::getMainFontConfig(common::CommFunc::kMainFont, size));
}

}  // namespace

// The strings are the names the nodes carry in the layout, so a rename has to be made on both
// sides. Code that uses these members tests them for null first.
std::span<const common::MemberBinding<ItemUseDialog>> ItemUseDialog::layoutMembers() {
    // Static, because the returned span points into the array and must outlive this call.
    static constexpr common::MemberBinding<ItemUseDialog> members[] = {
        common::bindMember<&ItemUseDialog::frame_>("dialogBase"),
        common::bindMember<&ItemUseDialog::beforeUses_>("beforeUses"),
        common::bindMember<&ItemUseDialog::beforeItemPosition_>("beforeItemPosition"),
        common::bindMember<&ItemUseDialog::afterUses_>("afterUses"),
        common::bindMember<&ItemUseDialog::descriptionLabel_>("descriptionLabel"),
        common::bindMember<&ItemUseDialog::afterDescriptionLabel_>("afterDescriptionLabel"),
        common::bindMember<&ItemUseDialog::beforePointLabel_>("beforePointLabel"),
        common::bindMember<&ItemUseDialog::afterPointLabel_>("afterPointLabel"),
        common::bindMember<&ItemUseDialog::useControl_>("useControl"),
    };
    return members;
}

std::span<const common::HandlerBinding<ItemUseDialog>> ItemUseDialog::layoutHandlers() {
    static constexpr common::HandlerBinding<ItemUseDialog> handlers[] = {
        {"onCancel", &ItemUseDialog::onCancel},
        {"onUse", &ItemUseDialog::onUse},
    };
    return handlers;
}

// The second entry is the sheet onEnter adds by hand; ItemDialog draws from the same plist, so a
// change to how it is released touches both dialogs.
std::span<const char* const> ItemUseDialog::unloadedSheets() {
    static constexpr const char* sheets[] = {"ccbResources/ItemDialog/ItemUseDialog.plist", kItemSheet};
    return sheets;
}

// Reads state and changes none, so it can be asked repeatedly: once to grey the button and again
// on the press. The enemy-appear item needs a point in hand, the time item a free slot, and the
// last three are refused once they are switched on.
bool ItemUseDialog::canUseItem(int type) {
    switch (type) {
        case ItemTypeEnemyAppear:
            return PointManager::getPointCount() > 0;
        case ItemTypeEnemyAdventTimeMinus: {
            // A slot number and not a count; zero or less means that none is free. applyItem asks
            // for it again to know which slot to switch on.
            const int slot = PointManager::getUnusedEnemyAdventTimeMinus();
            engine::log("出現時間短縮アイテム:%d", slot);
            return slot > 0;
        }
        case ItemTypeExpItemDouble:
            return !PointManager::isExpItemMaxUpEnabled();
        case ItemTypeEnemyAdventMaxUp:
            return !PointManager::isEnemyAdventMaxUpEnabled();
        case ItemTypeAdDeleted:
            return !common::DataManager::getInstance()->isAdDeleted();
        default:
            return false;
    }
}

const char* ItemUseDialog::analyticsLabel(int type) {
    // Indexed by item type, so the order has to follow the ItemType enum.
    static constexpr const char* labels[] = {"ENEMY_APPEAR", "ENEMY_ADVENT_TIME_MINUS", "EXP_ITEM_DOUBLE",
                                             "ENEMY_ADVENT_MAX_UP", "AD_DELETED"};
    // Type 4 still finds "AD_DELETED"; -1 and 5 get the empty label.
    if (type < 0 || type >= static_cast<int>(std::size(labels))) return "";
    return labels[type];
}

// Needs setItem to have run, since both the content lookup and the choice of view depend on it.
void ItemUseDialog::onEnter() {
    LayoutDialog::onEnter();
    // The frames have to be in the cache before showConfirmView creates the picture by frame name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kItemSheet, kItemTexture);
    // Held in a local because entry points into it; the views take what they need from it before
    // this method returns.
    const engine::ValueMap infos = engine::FileUtils::getValueMapFromFile(kItemInfosFile);
    // The plist is keyed by the item number as text: item 2 is looked up under "2".
    const std::string key = std::to_string(itemType_);
    const engine::ValueMap* entry = nullptr;
    if (common::CommFunc::mapKeyExists(infos, key) && infos.at(key).getType() == engine::Value::Type::MAP) {
        entry = &infos.at(key).mapRef();
    } else {
        engine::log("ItemUseDialog: no entry %s in %s", key.c_str(), kItemInfosFile);
    }
    // entry may be null here. Both views then leave the laid-out texts alone but still set
    // visibility and, respectively, the balances or the button state.
    if (isResultView()) {
        showResultView(entry);
    } else {
        showConfirmView(entry);
    }
    setFonts();
}

void ItemUseDialog::showResultView(const engine::ValueMap* entry) {
    if (beforeUses_) beforeUses_->setVisible(false);
    if (afterUses_) afterUses_->setVisible(true);
    if (entry && afterDescriptionLabel_ && common::CommFunc::mapKeyExists(*entry, "usedDescription")) {
        afterDescriptionLabel_->setString(entry->at("usedDescription").asString());
    }
    // callWaveNow has already spent the point when this view opens, so the current balance is the
    // "after" figure and the "before" figure is rebuilt by adding one. With 5 points at the press,
    // this reads 4 and shows 5 and 4. The added 1 must match the amount passed to setUsePoint.
    const int points = PointManager::getPointCount();
    if (afterPointLabel_) afterPointLabel_->setString(pointsText(points));
    if (beforePointLabel_) beforePointLabel_->setString(pointsText(points + 1));
}

void ItemUseDialog::showConfirmView(const engine::ValueMap* entry) {
    if (beforeUses_) beforeUses_->setVisible(true);
    if (afterUses_) afterUses_->setVisible(false);
    if (entry) {
        // A missing "frame_path" becomes an empty path, which skips the sprite lookup and ends in
        // the log line below.
        const std::string framePath =
            common::CommFunc::mapKeyExists(*entry, "frame_path") ? entry->at("frame_path").asString() : "";
        engine::Sprite* picture = framePath.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(framePath);
        if (!picture) {
            engine::log("ItemUseDialog: no item picture \"%s\"", framePath.c_str());
        } else if (beforeItemPosition_) {
            beforeItemPosition_->addChild(picture);
        }
        if (descriptionLabel_ && common::CommFunc::mapKeyExists(*entry, "description")) {
            descriptionLabel_->setString(entry->at("description").asString());
        }
    }
    // Asked whatever the content says: a missing entry must not make an item free.
    if (!canUseItem(itemType_)) disableButton(useControl_.get());
}

void ItemUseDialog::setFonts() {
    if (descriptionLabel_) {
        // Read before the font is replaced, because the line height is worked out from the
        // laid-out size and not from the reduced one.
        const float size = descriptionLabel_->getFontSize();
        useMainFont(descriptionLabel_.get(), size - kDescriptionSizeCut);
        descriptionLabel_->setLineHeight(size + kDescriptionLineGap);
    }
    // These three keep their laid-out size and change just the typeface.
    for (engine::Label* label : {afterDescriptionLabel_.get(), beforePointLabel_.get(), afterPointLabel_.get()}) {
        if (label) useMainFont(label, label->getFontSize());
    }
}

void ItemUseDialog::onEnterTransitionDidFinish() {
    LayoutDialog::onEnterTransitionDidFinish();
    // closable_ turns true in the callback given to the fade-in, so an early tap does not dismiss
    // a result the player has not seen.
    runOpening(frame_.get(), createOwnFadeInAction([this] { closable_ = true; }));
}

void ItemUseDialog::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    LayoutDialog::onTouchEnded(touch, event);
    // The confirm view has afterUses_ hidden, so a touch does not close it; its way out is a
    // button.
    if (closable_ && afterUses_ && afterUses_->isVisible()) hide();
}

void ItemUseDialog::onUse(engine::Ref*, engine::ControlEvent) {
    engine::log("ItemUseDialog::onUse アイテム番号:%d", itemType_);
    // The button is greyed when the item cannot be used; checked again here so that a spend
    // that cannot happen is never reported as done.
    if (!canUseItem(itemType_)) {
        engine::log("ItemUseDialog::onUse item %d cannot be used now", itemType_);
        return;
    }
    // A refused item leaves the dialog open, with no sound, notification or analytics event.
    if (!applyItem()) return;
    common::Sounds::playSE(kUsedSound);
    // A bare node serves as the notification's object, carrying the item type in its tag.
    auto* used = engine::Node::create();
    used->setTag(itemType_);
    post(GameNotification::kItemUse, used);
    Ext::GoogleAnalytics::trackEvent("Item", "Use", analyticsLabel(itemType_), 0);
    // Comes before hide because it still reads this dialog's item type.
    showFollowUp();
    hide();
}

// Relies on onUse having just passed canUseItem. Only the enemy-appear item can still be refused
// at this point; the others set their flag and report success.
bool ItemUseDialog::applyItem() {
    switch (itemType_) {
        case ItemTypeEnemyAppear:
            return callWaveNow();
        case ItemTypeEnemyAdventTimeMinus:
            // Asks for the free slot anew; canUseItem has just found it to be above zero.
            PointManager::setEnemyAdventTimeMinusEnabled(PointManager::getUnusedEnemyAdventTimeMinus(), true);
            return true;
        case ItemTypeExpItemDouble:
            PointManager::setExpItemMaxUpEnabled(true);
            return true;
        case ItemTypeEnemyAdventMaxUp:
            PointManager::setEnemyAdventMaxUpEnabled(true);
            return true;
        case ItemTypeAdDeleted:
            common::DataManager::getInstance()->setAdDeleted(true);
            // The stored flag alone does not take down a banner already on screen, so it is hidden
            // here too.
            Ads::AdManager::hideBanner();
            return true;
        default:
            return true;
    }
}

bool ItemUseDialog::callWaveNow() {
    int secondsLeft = 0;
    // With 3 seconds left the item is refused and the point kept; with 4 the wave is called. An
    // unknown time does not block the item.
    if (waveSecondsLeft(secondsLeft) && secondsLeft <= kPointlessWaveSeconds) {
        engine::log("使っても意味無い。");
        if (GeneralDialog* message = GeneralDialogCreator::createLayer("enemy_summoned")) message->showPriority();
        return false;
    }
    // The point is spent before anything is announced, so a failed spend calls no wave and leaves
    // the shown balance alone.
    if (!PointManager::setUsePoint(1)) {
        engine::log("ItemUseDialog::onUse the point could not be spent; no wave called");
        return false;
    }
    post(GameNotification::kItemUseEnemyAppear);
    post(GameNotification::kPointUpdate);
    return true;
}

// Writes seconds just when it returns true. A missing main screen and a screen without a time give
// the same answer, false.
bool ItemUseDialog::waveSecondsLeft(int& seconds) const {
    const MainScreen* screen = MainScreen::above(this);
    const std::optional<int> left = screen ? screen->secondsToNextWave() : std::nullopt;
    if (!left) {
        engine::log("ItemUseDialog: no status header above the dialog; the wave is called");
        return false;
    }
    seconds = *left;
    return true;
}

void ItemUseDialog::showFollowUp() {
    if (itemType_ == ItemTypeEnemyAppear) {
        // The 1 selects the result view, which shows the balance left after the spend.
        if (ItemUseDialog* result = ItemUseDialogCreator::createLayer(ItemTypeEnemyAppear, 1)) result->show();
        return;
    }
    // Kept in a named string so that the pointer from c_str() stays valid during the call below.
    const std::string text = common::SimFunc::getItemUsedText(itemType_).asString();
    if (GeneralDialog* message = GeneralDialogCreator::createLayer(true, text.c_str())) message->show();
}

// Leaves without touching points or item flags.
void ItemUseDialog::onCancel(engine::Ref*, engine::ControlEvent) {
    engine::log("ItemUseDialog::onClose");
    common::Sounds::playSE(kCloseSound);
    hide();
}

ItemUseDialog* ItemUseDialogCreator::createLayer(int itemType, int afterView) {
    ItemUseDialog* dialog = common::DialogCreator<ItemUseDialog>::createDialog();
    // Has to happen before the dialog is shown, because onEnter picks the content and the view
    // from these two values.
    if (dialog) dialog->setItem(itemType, afterView);
    return dialog;
}
