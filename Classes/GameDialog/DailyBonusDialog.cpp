/*
 * Grants the daily bonus as a side effect of entering the stage, then fades the notice in once the
 * transition is over. The close button only plays a sound and hides the dialog, because everything
 * has been stored by then.
 */
#include "GameDialog/DailyBonusDialog.h"

#include <string>

#include "Common/CommFunc.h"
#include "Common/DataManager.h"
#include "Common/PointManager.h"
#include "Common/Sounds.h"
#include "Host/GoogleAnalytics.h"

std::span<const common::MemberBinding<DailyBonusDialog>> DailyBonusDialog::layoutMembers() {
    static constexpr common::MemberBinding<DailyBonusDialog> members[] = {
        common::bindMember<&DailyBonusDialog::frame_>("dialogBase"),
        common::bindMember<&DailyBonusDialog::label_>("label"),
    };
    return members;
}

std::span<const common::HandlerBinding<DailyBonusDialog>> DailyBonusDialog::layoutHandlers() {
    static constexpr common::HandlerBinding<DailyBonusDialog> handlers[] = {
        {"onClose", &DailyBonusDialog::onClose},
    };
    return handlers;
}

std::span<const char* const> DailyBonusDialog::unloadedSheets() {
    static constexpr const char* sheets[] = {"ccbResources/ItemDialog/ItemDialog.plist"};
    return sheets;
}

// Runs on each entry to the stage, so adding the same dialog again would count another day and
// credit another point.
void DailyBonusDialog::onEnter() {
    LayoutDialog::onEnter();
    common::DataManager* data = common::DataManager::getInstance();
    data->setGrantDailyBonus(true);
    data->addTotalAppLaunch();
    // Read after addTotalAppLaunch, so today is included: a stored total of 4 becomes 5 and is
    // reported as "5_day".
    const std::string days = std::to_string(data->getTotalAppLaunch()) + "_day";
    Ext::GoogleAnalytics::trackEvent("AppLaunch", "Total", days.c_str(), 0);
    common::PointManager::setAddPoint(kBonusPoints);
    // Opacity must cascade from the frame to its children, or the fade-in would leave them fully
    // visible from the start.
    common::CommFunc::setCascadeOpacity(frame_.get());
    if (label_) {
        // Only the font changes; the size set by the layout is read from the label and passed
        // back.
        label_->setTTFConfig(common::CommFunc::getMainFontConfig(common::CommFunc::kMainFont, label_->getFontSize()));
    }
}

void DailyBonusDialog::onEnterTransitionDidFinish() {
    LayoutDialog::onEnterTransitionDidFinish();
    runOpening(frame_.get(), createFadeInAction());
}

void DailyBonusDialog::onClose(engine::Ref*, engine::ControlEvent) {
    engine::log("DailyBonusDialog::onClose");
    common::Sounds::playSE(kCloseSound);
    hide();
}

DailyBonusDialog* DailyBonusDialogCreator::createLayer() {
    return common::DialogCreator<DailyBonusDialog>::createDialog();
}
