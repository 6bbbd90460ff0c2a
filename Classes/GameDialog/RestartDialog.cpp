/*
 * Asks for one or two confirmations and then announces the restart by notification; nothing is
 * reset here. The mode is set right after creation, and onEnter turns it into which of two text
 * sprites is visible. From then on the visibility of the congratulating sprite is the step counter
 * that onRestart reads. Cancelling at either step posts just the menu-close notification and
 * hides.
 */
#include "GameDialog/RestartDialog.h"

#include "Common/CommFunc.h"
#include "Common/Sounds.h"
#include "GameNotifications.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"

std::span<const common::MemberBinding<RestartDialog>> RestartDialog::layoutMembers() {
    static constexpr common::MemberBinding<RestartDialog> members[] = {
        common::bindMember<&RestartDialog::frame_>("dialogBase"),
        common::bindMember<&RestartDialog::clearedConfirmText_>("clearedConfirmText"),
        common::bindMember<&RestartDialog::confirmText_>("confirmText"),
    };
    return members;
}

std::span<const common::HandlerBinding<RestartDialog>> RestartDialog::layoutHandlers() {
    static constexpr common::HandlerBinding<RestartDialog> handlers[] = {
        {"onRestart", &RestartDialog::onRestart},
        {"onCancel", &RestartDialog::onCancel},
    };
    return handlers;
}

std::span<const char* const> RestartDialog::unloadedSheets() {
    static constexpr const char* sheets[] = {"ccbResources/Dialog/RestartDialog.plist"};
    return sheets;
}

std::span<const char* const> RestartDialog::unloadedTextures() {
    static constexpr const char* textures[] = {"ccbResources/Dialog/dialog_back_img.png"};
    return textures;
}

void RestartDialog::onEnter() {
    LayoutDialog::onEnter();
    // Just mode 0 counts as after a clear; any other value shows the plain text. Entering the
    // stage again restores the first step.
    const bool afterClear = mode_ == kAfterGameClear;
    if (clearedConfirmText_) clearedConfirmText_->setVisible(afterClear);
    if (confirmText_) confirmText_->setVisible(!afterClear);
    common::CommFunc::setCascadeOpacity(frame_.get());
}

void RestartDialog::onEnterTransitionDidFinish() {
    LayoutDialog::onEnterTransitionDidFinish();
    runOpening(frame_.get(), createFadeInAction());
}

// Returns true for every touch, whatever the base class answers, and logs the touch position.
bool RestartDialog::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    LayoutDialog::onTouchBegan(touch, event);
    const engine::Vec2 at = touch ? touch->getLocation() : engine::Vec2();
    engine::log("x:%f, y:%f ", static_cast<double>(at.x), static_cast<double>(at.y));
    return true;
}

void RestartDialog::onRestart(engine::Ref* /*sender*/, engine::ControlEvent /*event*/) {
    engine::log("RestartDialog::onRestart");
    common::Sounds::playSE(kForwardSound);
    // With mode 0 the first press swaps the texts and returns, and the second one restarts; with
    // mode 1 the first press already restarts. If the layout has no congratulating sprite, one
    // press is enough in either mode.
    if (clearedConfirmText_ && clearedConfirmText_->isVisible()) {
        clearedConfirmText_->setVisible(false);
        if (confirmText_) confirmText_->setVisible(true);
        return;
    }
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    // Restart is posted before menu-close, so its observers are told first.
    center->postNotification(GameNotification::kRestart);
    center->postNotification(GameNotification::kMainMenuDialogClose);
    hide();
}

void RestartDialog::onCancel(engine::Ref* /*sender*/, engine::ControlEvent /*event*/) {
    common::Sounds::playSE(kCloseSound);
    engine::NotificationCenter::getInstance()->postNotification(GameNotification::kMainMenuDialogClose);
    hide();
}

RestartDialog* RestartDialogCreator::createLayer(int mode) {
    RestartDialog* dialog = common::DialogCreator<RestartDialog>::createDialog();
    // The mode must be set before the dialog is shown, because onEnter reads it; a later setMode
    // would not change the texts already chosen.
    if (dialog) dialog->setMode(mode);
    return dialog;
}
