#include "GameDialog/ItemDialog.h"

#include "BoundedFormat.h"
#include "Common/CommFunc.h"
#include "Common/PointManager.h"
#include "Common/SimFunc.h"
#include "Common/Sounds.h"
#include "GameDialog/ItemUseDialog.h"
#include "GameNotifications.h"
#include "Host/Metaps.h"
#include "engine/events/NotificationCenter.h"

std::span<const common::MemberBinding<ItemDialog>> ItemDialog::layoutMembers() {
    static constexpr common::MemberBinding<ItemDialog> members[] = {
        common::bindMember<&ItemDialog::metapsBtn_>("metapsBtn"),
        common::bindMember<&ItemDialog::buyBtn_>("buyBtn"),
        common::bindMember<&ItemDialog::useBtn_>("useBtn"),
        common::bindMember<&ItemDialog::frame_>("dialogBase"),
        common::bindMember<&ItemDialog::items_>("items"),
        common::bindMember<&ItemDialog::item0CountLabel_>("item0CountLabel"),
    };
    return members;
}

std::span<const common::HandlerBinding<ItemDialog>> ItemDialog::layoutHandlers() {
    static constexpr common::HandlerBinding<ItemDialog> handlers[] = {
        {"onArrow", &ItemDialog::onArrow},
        {"onClose", &ItemDialog::onClose},
        {"onUse", &ItemDialog::onUse},
        {"onMetaps", &ItemDialog::onMetaps},
    };
    return handlers;
}

std::span<const char* const> ItemDialog::unloadedSheets() {
    static constexpr const char* sheets[] = {kSheet};
    return sheets;
}

bool ItemDialog::init() {
    if (!LayoutDialog::init()) return false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kTexture);
    return true;
}

void ItemDialog::onEnter() {
    LayoutDialog::onEnter();
    engine::NotificationCenter::getInstance()->addObserver(this, &ItemDialog::pointUpdateEvent,
                                                           GameNotification::kPointUpdate);
    common::PointManager::checkDataShift();
    if (metapsBtn_) metapsBtn_->setVisible(false);
    setItemCount();
    setItem(0);
}

void ItemDialog::onEnterTransitionDidFinish() {
    LayoutDialog::onEnterTransitionDidFinish();
    runOpening(frame_.get(), createFadeInShowAdAction("inters_item"));
}

void ItemDialog::onExit() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    LayoutDialog::onExit();
}

void ItemDialog::setItem(int type) {
    page_ = type;
    if (!items_) return;
    // Tags are compared exactly, so a type without a page of its own hides every child.
    for (engine::Node* item : items_->getChildren()) item->setVisible(item->getTag() == type);
}

void ItemDialog::setItemCount() {
    if (item0CountLabel_) {
        // Pads to two digits: 7 points read "07コ", 123 points read "123コ".
        item0CountLabel_->setString(boundedFormat(32, "%02dコ", common::PointManager::getPointCount()));
    }
}

void ItemDialog::pointUpdateEvent(engine::Ref*) { setItemCount(); }

void ItemDialog::onArrow(engine::Ref* sender, engine::ControlEvent) {
    engine::log("ItemDialog::onArrow");
    common::Sounds::playSE(kForwardSound);
    auto* arrow = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node counts as the back arrow.
    const bool forward = arrow && arrow->getTag() == kForwardArrowTag;
    // The range is 0 to kLastPage and wraps: forward from 4 gives 0, back from 0 gives 4.
    setItem(common::CommFunc::getNextNumber(page_, kLastPage, 0, forward));
}

void ItemDialog::onUse(engine::Ref*, engine::ControlEvent) {
    engine::log("ItemDialog::onUse アイテム番号:%d", page_);
    common::Sounds::playSE(kForwardSound);
    // The 0 asks for the confirm view. This dialog stays open beneath, which is why it listens for
    // point updates.
    if (ItemUseDialog* dialog = ItemUseDialogCreator::createLayer(page_, 0)) dialog->show();
}

void ItemDialog::onClose(engine::Ref*, engine::ControlEvent) {
    engine::log("ItemDialog::onClose");
    common::Sounds::playSE(kCloseSound);
    engine::NotificationCenter::getInstance()->postNotification(GameNotification::kMainMenuDialogClose);
    common::SimFunc::checkDailyBonus();
    // Last, so that nothing in the handler runs after the dialog has been told to go.
    hide();
}

void ItemDialog::onMetaps(engine::Ref*, engine::ControlEvent) {
    engine::log("ItemDialog::onMetaps");
    common::Sounds::playSE(kForwardSound);
    Ads::Metaps::offerWall();
}

ItemDialog* ItemDialogCreator::createLayer() { return common::DialogCreator<ItemDialog>::createDialog(); }
