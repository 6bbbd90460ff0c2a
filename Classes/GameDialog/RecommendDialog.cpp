/*
 * Opens further offers from its buttons and waits for a notification to close itself. It observes
 * the enemy-appear notice from onEnter to onExit, and the notice, not the button that opens the
 * item dialog, is what hides it. The close button is the other way out; the remaining buttons
 * leave the dialog open beneath whatever they start.
 */
#include "GameDialog/RecommendDialog.h"

#include "Common/CommFunc.h"
#include "Common/DataManager.h"
#include "Common/Sounds.h"
#include "GameDialog/ItemUseDialog.h"
#include "GameNotifications.h"
#include "Host/AdManager.h"
#include "Host/Metaps.h"
#include "engine/events/NotificationCenter.h"

// The static array keeps the returned span valid. A control that was not bound is null, which
// onEnter checks for.
std::span<const common::MemberBinding<RecommendDialog>> RecommendDialog::layoutMembers() {
    static constexpr common::MemberBinding<RecommendDialog> members[] = {
        common::bindMember<&RecommendDialog::metapsBtn_>("metapsBtn"),
        common::bindMember<&RecommendDialog::useControl_>("useControl"),
        common::bindMember<&RecommendDialog::recommendControl_>("recommendControl"),
        common::bindMember<&RecommendDialog::frame_>("dialogBase"),
    };
    return members;
}

std::span<const common::HandlerBinding<RecommendDialog>> RecommendDialog::layoutHandlers() {
    static constexpr common::HandlerBinding<RecommendDialog> handlers[] = {
        {"onClose", &RecommendDialog::onClose},
        {"onMetaps", &RecommendDialog::onMetaps},
        {"onUseItem", &RecommendDialog::onUseItem},
        {"onRecommend", &RecommendDialog::onRecommend},
    };
    return handlers;
}

std::span<const char* const> RecommendDialog::unloadedSheets() {
    static constexpr const char* sheets[] = {"ccbResources/Dialog/Recommend.plist"};
    return sheets;
}

void RecommendDialog::onEnter() {
    LayoutDialog::onEnter();
    // Paired with the removal in onExit. The centre calls back through this pointer, so the
    // observer must not stay registered after the dialog has gone.
    engine::NotificationCenter::getInstance()->addObserver(this, &RecommendDialog::itemUseEnemyAppearEvent,
                                                           GameNotification::kItemUseEnemyAppear);
    if (metapsBtn_) metapsBtn_->setVisible(false);
    // While the app status is in review the interstitial button is hidden, leaving the item as the
    // offer.
    if (recommendControl_ && common::DataManager::getInstance()->isAppStatusInReview()) {
        recommendControl_->setVisible(false);
    }
    common::CommFunc::setCascadeOpacity(frame_.get());
}

void RecommendDialog::onEnterTransitionDidFinish() {
    LayoutDialog::onEnterTransitionDidFinish();
    runOpening(frame_.get(), createFadeInShowAdAction("inters_quest"));
}

void RecommendDialog::onExit() {
    // Clears every observer registered for this dialog, so one added later in onEnter needs no
    // removal of its own.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    LayoutDialog::onExit();
}

// Comes for any use of the item, so the dialog also closes when the use did not start from
// onUseItem.
void RecommendDialog::itemUseEnemyAppearEvent(engine::Ref*) { hide(); }

void RecommendDialog::onUseItem(engine::Ref*, engine::ControlEvent) {
    engine::log("RecommendDialog::onUseItem");
    common::Sounds::playSE(kForwardSound);
    // Does not hide this dialog: if the player backs out of the item dialog, the offer is still
    // there.
    if (ItemUseDialog* dialog = ItemUseDialogCreator::createLayer(ItemTypeEnemyAppear, 0)) dialog->show();
}

void RecommendDialog::onRecommend(engine::Ref*, engine::ControlEvent) {
    engine::log("RecommendDialog:onRecommendonSE");
    common::Sounds::playSE(kForwardSound);
    Ads::AdManager::showAllScreenImage("inters_ads");
}

void RecommendDialog::onClose(engine::Ref*, engine::ControlEvent) {
    engine::log("RecommendDialog::onClose");
    common::Sounds::playSE(kCloseSound);
    hide();
}

void RecommendDialog::onMetaps(engine::Ref*, engine::ControlEvent) {
    engine::log("RecommendDialog::onMetaps");
    common::Sounds::playSE(kForwardSound);
    Ads::Metaps::offerWall();
}

RecommendDialog* RecommendDialogCreator::createLayer() {
    return common::DialogCreator<RecommendDialog>::createDialog();
}
