/*
 * Offers a one-time press that credits a bonus, marks the player as having reviewed and opens the
 * store page. onReview leaves the dialog open with its button disabled, so leaving is always a
 * separate step through onClose. That step hands control to AfterEvolutionRoad, which continues
 * the flow after an evolution. The Metaps button is bound but hidden on entry.
 */
#include "GameDialog/ReviewDialog.h"

#include "Common/CommFunc.h"
#include "Common/DataManager.h"
#include "Common/PointManager.h"
#include "Common/Sounds.h"
#include "GameDialog/AfterEvolutionRoad.h"
#include "GameDialog/GeneralDialog.h"
#include "Host/Metaps.h"

std::span<const common::MemberBinding<ReviewDialog>> ReviewDialog::layoutMembers() {
    static constexpr common::MemberBinding<ReviewDialog> members[] = {
        common::bindMember<&ReviewDialog::metapsBtn_>("metapsBtn"),
        common::bindMember<&ReviewDialog::frame_>("dialogBase"),
        common::bindMember<&ReviewDialog::comment_>("comment"),
    };
    return members;
}

std::span<const common::HandlerBinding<ReviewDialog>> ReviewDialog::layoutHandlers() {
    static constexpr common::HandlerBinding<ReviewDialog> handlers[] = {
        {"onClose", &ReviewDialog::onClose},
        {"onMetaps", &ReviewDialog::onMetaps},
        {"onReview", &ReviewDialog::onReview},
    };
    return handlers;
}

std::span<const char* const> ReviewDialog::unloadedSheets() {
    static constexpr const char* sheets[] = {"ccbResources/Dialog/ReviewBonus.plist"};
    return sheets;
}

void ReviewDialog::onEnter() {
    LayoutDialog::onEnter();
    // Hidden on every entry, although its handler stays bound.
    if (metapsBtn_) metapsBtn_->setVisible(false);
    // The text, font and line height come from the header constants and replace what the layout
    // set; without the label this step is skipped.
    if (comment_) {
        comment_->setString(kComment);
        comment_->setTTFConfig(common::CommFunc::getMainFontConfig(common::CommFunc::kMainFont, kCommentFontSize));
        comment_->setLineHeight(kCommentLineHeight);
    }
    common::CommFunc::setCascadeOpacity(frame_.get());
}

void ReviewDialog::onEnterTransitionDidFinish() {
    LayoutDialog::onEnterTransitionDidFinish();
    runOpening(frame_.get(), createFadeInAction());
}

void ReviewDialog::onReview(engine::Ref* sender, engine::ControlEvent /*event*/) {
    engine::log("ReviewDialog::onReview");
    common::Sounds::playSE(kForwardSound);
    // The bonus and the flag come before the store page, which reports nothing back.
    common::PointManager::setAddPoint(kReviewBonus);
    common::DataManager::getInstance()->setReviewed(true);
    common::CommFunc::reviewJump();
    if (GeneralDialog* message = GeneralDialogCreator::createLayer("quest_item_present")) message->show();
    // Keeps a second press from crediting the bonus again while the dialog stays open. The cast
    // gives null if the sender is not a control button.
    disableButton(dynamic_cast<engine::ControlButton*>(sender));
}

void ReviewDialog::onClose(engine::Ref* /*sender*/, engine::ControlEvent /*event*/) {
    engine::log("ReviewDialog::onClose");
    common::Sounds::playSE(kCloseSound);
    // Passes the node two levels up, or null when the dialog has no parent. It is looked up before
    // hide(), while the dialog is still in place.
    AfterEvolutionRoad::run(getParent() ? getParent()->getParent() : nullptr);
    hide();
}

void ReviewDialog::onMetaps(engine::Ref* /*sender*/, engine::ControlEvent /*event*/) {
    engine::log("ReviewDialog::onMetaps");
    common::Sounds::playSE(kForwardSound);
    Ads::Metaps::offerWall();
}

// Ignores its argument and leaves the posting to AfterEvolutionRoad.
void ReviewDialog::__textBoxClose(engine::Ref* /*object*/) { AfterEvolutionRoad::postTalkEnd(); }

ReviewDialog* ReviewDialogCreator::createLayer() { return common::DialogCreator<ReviewDialog>::createDialog(); }
