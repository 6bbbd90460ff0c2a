/*
 * Shows stored settings on buttons and acts on each press. onEnter copies the state held by
 * DataManager onto the buttons; the two switch handlers flip that state, store it and redraw their
 * own button through setSoundEnableButton(). Settings and credits are two pages of one dialog, and
 * the visibility of credits_ is the only record of which one is open. onClose() and onRestart()
 * post kMainMenuDialogClose themselves before they hide the dialog.
 */
#include "GameDialog/SettingDialog.h"

#include "Common/CommFunc.h"
#include "Common/DataManager.h"
#include "Common/SimFunc.h"
#include "Common/Sounds.h"
#include "GameDialog/RestartDialog.h"
#include "GameNotifications.h"
#include "Host/Metaps.h"
#include "MainScreenDialogs.h"
#include "engine/base/ContentFaults.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/SpriteFrameCache.h"

using common::DataManager;
using common::Sounds;

std::span<const common::MemberBinding<SettingDialog>> SettingDialog::layoutMembers() {
    // The span handed back does not own the bindings, so the array has to outlive the call, which
    // static storage ensures.
    static constexpr common::MemberBinding<SettingDialog> members[] = {
        common::bindMember<&SettingDialog::metapsBtn_>("metapsBtn"),
        common::bindMember<&SettingDialog::dialogBase_>("dialogBase"),
        common::bindMember<&SettingDialog::credits_>("credits"),
        common::bindMember<&SettingDialog::settings_>("settings"),
        common::bindMember<&SettingDialog::bgmControl_>("bgmControl"),
        common::bindMember<&SettingDialog::seControl_>("seControl"),
        common::bindMember<&SettingDialog::reviewControl_>("reviewControl"),
        common::bindMember<&SettingDialog::creditControl_>("creditControl"),
        common::bindMember<&SettingDialog::restartControl_>("restartControl"),
        common::bindMember<&SettingDialog::restartSmallControl_>("restartSmallControl"),
        common::bindMember<&SettingDialog::reservationPrivilegeControl_>("reservationPrivilegeControl"),
        common::bindMember<&SettingDialog::dialogNames_>("dialogNames"),
    };
    return members;
}

std::span<const common::HandlerBinding<SettingDialog>> SettingDialog::layoutHandlers() {
    static constexpr common::HandlerBinding<SettingDialog> handlers[] = {
        {"onClose", &SettingDialog::onClose},     {"onMetaps", &SettingDialog::onMetaps},
        {"onBGM", &SettingDialog::onBGM},         {"onSE", &SettingDialog::onSE},
        {"onReview", &SettingDialog::onReview},   {"onCredit", &SettingDialog::onCredit},
        {"onRestart", &SettingDialog::onRestart}, {"onReservationPrivilege", &SettingDialog::onReservationPrivilege},
    };
    return handlers;
}

std::span<const char* const> SettingDialog::unloadedSheets() {
    static constexpr const char* sheets[] = {kSheet};
    return sheets;
}

void SettingDialog::onEnter() {
    LayoutDialog::onEnter();
    DataManager* data = DataManager::getInstance();
    if (metapsBtn_) metapsBtn_->setVisible(false);
    if (restartControl_) restartControl_->setVisible(false);
    // Once the privilege is recorded as received, its button is disabled on entry.
    if (data->receivedReservationPrivilege()) disableButton(reservationPrivilegeControl_.get());
    // Read once and used twice, so that the restart button that may be disabled and the timeline
    // that is run follow the same status.
    const bool inReview = data->isAppStatusInReview();
    // Restarting needs at least one game clear: with a total of 0, restartControl_ is disabled
    // while in review and restartSmallControl_ otherwise.
    if (data->getTotalGameClear() <= 0) disableButton(inReview ? restartControl_.get() : restartSmallControl_.get());
    setSoundEnableButton(seControl_.get(), data->isSeEnable());
    setSoundEnableButton(bgmControl_.get(), data->isBgmEnable());
    common::CommFunc::setCascadeOpacity(dialogBase_.get());
    if (engine::TimelineManager* timelines = getAnimationManager()) {
        timelines->runAnimationsForSequenceNamed(inReview ? "reviewTimeline" : "Default Timeline");
    }
}

void SettingDialog::onEnterTransitionDidFinish() {
    LayoutDialog::onEnterTransitionDidFinish();
    runOpening(dialogBase_.get(), createFadeInShowAdAction(kAdPlacement));
}

// Loads the sheet first, so that the frame can be found by name even when nothing else has put it
// in the cache. A missing frame is logged and the button keeps the look it had.
void SettingDialog::setSoundEnableButton(engine::ControlButton* button, bool on) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(kSheet, kSheetTexture);
    if (!button) return;
    engine::SpriteFrame* frame = cache->getSpriteFrameByName(on ? kOnFrame : kOffFrame);
    if (!frame) {
        engine::logContentFault(on ? kOnFrame : kOffFrame, "SettingDialog::setSoundEnableButton: no frame %s",
                                on ? kOnFrame : kOffFrame);
        return;
    }
    // Both states get the same frame; otherwise a pressed button could show a picture that does
    // not match the stored state.
    button->setBackgroundSpriteFrameForState(frame, engine::Control::State::NORMAL);
    button->setBackgroundSpriteFrameForState(frame, engine::Control::State::HIGHLIGHTED);
}

// Flips the stored flag, then starts or stops the music to match. The press sound is requested
// only when switching on.
void SettingDialog::onBGM(engine::Ref*, engine::ControlEvent) {
    engine::log("SettingDialog::onBGM");
    DataManager* data = DataManager::getInstance();
    const bool on = !data->isBgmEnable();
    data->setBgmEnable(on);
    if (on) {
        Sounds::playSE(kForwardSound);
        Sounds::playBgm();
    } else {
        Sounds::stopBgm();
    }
    setSoundEnableButton(bgmControl_.get(), on);
}

void SettingDialog::onSE(engine::Ref*, engine::ControlEvent) {
    engine::log("SettingDialog::onSE");
    // Sounds only while effects are still on; switching on sounds after the change instead.
    Sounds::playSE(kForwardSound);
    DataManager* data = DataManager::getInstance();
    const bool on = !data->isSeEnable();
    // Has to be stored before the next playSE(), or the confirming sound would still be muted.
    data->setSeEnable(on);
    if (on) Sounds::playSE(kForwardSound);
    setSoundEnableButton(seControl_.get(), on);
}

void SettingDialog::onReview(engine::Ref*, engine::ControlEvent) {
    engine::log("SettingDialog::onReview");
    Sounds::playSE(kForwardSound);
    common::CommFunc::reviewJump();
}

void SettingDialog::onCredit(engine::Ref*, engine::ControlEvent) {
    engine::log("SettingDialog::onCredit");
    Sounds::playSE(kForwardSound);
    showPage(true);
}

// Works as a back button first: on the credits page it only returns to the settings, with no
// notice, bonus check or hide. A press on the settings page closes the dialog.
void SettingDialog::onClose(engine::Ref*, engine::ControlEvent) {
    engine::log("SettingDialog::onClose");
    Sounds::playSE(kCloseSound);
    if (showsCredits()) {
        showPage(false);
        return;
    }
    engine::NotificationCenter::getInstance()->postNotification(GameNotification::kMainMenuDialogClose);
    common::SimFunc::checkDailyBonus();
    hide();
}

void SettingDialog::onRestart(engine::Ref*, engine::ControlEvent) {
    engine::log("SettingDialog::onRestart");
    Sounds::playSE(kForwardSound);
    // kRestartSettingsMode has to equal RestartDialog::kFromSettings (both are 1); 0 would select
    // the confirmation meant for a game clear.
    RestartDialog* dialog = RestartDialogCreator::createLayer(kRestartSettingsMode);
    if (!dialog) {
        engine::log("SettingDialog::onRestart: no restart dialog; the settings stay");
        return;
    }
    // Reached only with a restart dialog in hand, so the settings never close without a successor
    // here. Unlike onClose(), this path does not check the daily bonus.
    dialog->show();
    engine::NotificationCenter::getInstance()->postNotification(GameNotification::kMainMenuDialogClose);
    hide();
}

void SettingDialog::onReservationPrivilege(engine::Ref*, engine::ControlEvent) {
    engine::log("SettingDialog::onReservationPrivilege");
    Sounds::playSE(kForwardSound);
    // The campaign-code dialog posts the close notice itself when it closes; without it the
    // settings stay, or nothing would ever free the menu's settings button.
    if (!mainscreen::dialogs::showReservationPrivilegeDialog()) {
        engine::log("SettingDialog::onReservationPrivilege: no campaign-code dialog; the settings stay");
        return;
    }
    hide();
}

void SettingDialog::onMetaps(engine::Ref*, engine::ControlEvent) {
    engine::log("SettingDialog::onMetaps");
    Sounds::playSE(kForwardSound);
    Ads::Metaps::offerWall();
}

// A layout without credits_ counts as showing the settings, so onClose() then closes the dialog at
// the first press.
bool SettingDialog::showsCredits() const { return credits_ && credits_->isVisible(); }

// Sets titles and pages to opposite visibility in one place, which keeps them in step. A node the
// layout lacks is skipped, and repeating a call with the same value changes nothing.
void SettingDialog::showPage(bool credits) {
    if (dialogNames_) {
        if (engine::Node* title = dialogNames_->getChildByTag(kSettingsTitleTag)) title->setVisible(!credits);
        if (engine::Node* title = dialogNames_->getChildByTag(kCreditsTitleTag)) title->setVisible(credits);
    }
    if (settings_) settings_->setVisible(!credits);
    if (credits_) credits_->setVisible(credits);
}

SettingDialog* SettingDialogCreator::createLayer() { return common::DialogCreator<SettingDialog>::createDialog(); }
