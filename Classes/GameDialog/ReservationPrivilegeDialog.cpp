/*
 * Takes a typed code, compares it with the build setting and either grants points or shakes the
 * field. The edit box is built in code on the layout's frame and reports to this dialog as its
 * delegate. Text travels in two steps: editBoxReturn stores it in enteredText_, and onCheck later
 * judges that stored copy. A right code must also pass the stored received flag before grant runs.
 * Both grant and onCancel post the close notice before hiding, while refuse leaves the dialog open
 * for another try.
 */
#include "GameDialog/ReservationPrivilegeDialog.h"

#include <cctype>

#include "Common/CommFunc.h"
#include "Common/DataManager.h"
#include "Common/PointManager.h"
#include "Common/Sounds.h"
#include "GameDialog/GeneralDialog.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/events/NotificationCenter.h"

namespace {

constexpr float kFieldWidth = 417.0f;
constexpr float kFieldHeight = 79.0f;
// Shared by the typed text and the placeholder, so both have the same size.
constexpr int kFieldFontSize = 32;
constexpr const char* kFieldFont = "HiraKaku-W3";
constexpr const char* kPlaceholder = "例：Ferngale01";

// 4 lower-case letters followed by 7 digits.
bool isWellFormedCode(const std::string& code) {
    // With the length fixed at 11 first, the loop only has to check the kind of each byte: indexes
    // 0 to 3 are letters and 4 to 10 are digits.
    if (code.size() != 11) return false;
    for (size_t i = 0; i < code.size(); ++i) {
        // std::isdigit is undefined for negative values other than EOF, and a plain char may be
        // negative for bytes above 127.
        const auto c = static_cast<unsigned char>(code[i]);
        // For example, abcd1234567 passes, abc12345678 fails at index 3 and abcde123456 fails at
        // index 4. Upper-case letters fail the a to z range.
        if (i < 4 ? !(c >= 'a' && c <= 'z') : !std::isdigit(c)) return false;
    }
    return true;
}

// The typed text is the campaign code when right, so only its length reaches the log.
void logFieldText(engine::ui::EditBox* editBox) {
    // A null edit box counts as empty text and logs 0 bytes.
    const std::string text = editBox ? editBox->getText() : "";
    engine::log("editBoxReturn：(%zu bytes, not shown)", text.size());
}

}  // namespace

std::span<const common::MemberBinding<ReservationPrivilegeDialog>> ReservationPrivilegeDialog::layoutMembers() {
    static constexpr common::MemberBinding<ReservationPrivilegeDialog> members[] = {
        common::bindMember<&ReservationPrivilegeDialog::frame_>("dialogBase"),
        common::bindMember<&ReservationPrivilegeDialog::messageLabel_>("messageLabel"),
    };
    return members;
}

std::span<const common::HandlerBinding<ReservationPrivilegeDialog>> ReservationPrivilegeDialog::layoutHandlers() {
    static constexpr common::HandlerBinding<ReservationPrivilegeDialog> handlers[] = {
        {"onCancel", &ReservationPrivilegeDialog::onCancel},
        {"onCheck", &ReservationPrivilegeDialog::onCheck},
    };
    return handlers;
}

bool ReservationPrivilegeDialog::isCampaignCode(const std::string& entry) {
    const std::string code = engine::Settings::get(kCodeSetting);
    // The setting is checked before the comparison. Otherwise a blank setting would equal the
    // empty text that enteredText_ holds before anything is entered, and a plain press of the
    // check button would match.
    if (!isWellFormedCode(code)) {
        engine::log("ReservationPrivilegeDialog: the campaign code setting is missing or malformed; nothing matches");
        return false;
    }
    return entry == code;
}

void ReservationPrivilegeDialog::onEnter() {
    LayoutDialog::onEnter();
    createInputField();
    if (messageLabel_) {
        messageLabel_->setTTFConfig(
            common::CommFunc::getMainFontConfig(common::CommFunc::kMainFont, messageLabel_->getFontSize()));
    }
}

// Builds the field once, centred on the frame. inputField_ is set last, so an attempt that stopped
// early leaves it null and the next onEnter tries again.
void ReservationPrivilegeDialog::createInputField() {
    if (inputField_) return;  // entering the stage again keeps the field
    if (!frame_) {
        engine::log("ReservationPrivilegeDialog: the layout has no dialogBase; no input field");
        return;
    }
    engine::ui::EditBox* field = engine::ui::EditBox::create(engine::Size(kFieldWidth, kFieldHeight), kFieldPicture);
    if (!field) {
        engine::log("ReservationPrivilegeDialog: the input field could not be made from %s", kFieldPicture);
        return;
    }
    field->setFont(kFieldFont, kFieldFontSize);
    field->setFontColor(engine::Color3B(0, 0, 0));
    field->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    field->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    field->setPlaceHolder(kPlaceholder);
    field->setPlaceholderFontSize(kFieldFontSize);
    field->setPlaceholderFontColor(engine::Color3B(200, 200, 200));
    field->setDelegate(this);
    frame_->addChild(field);
    // The position is relative to the frame, its parent, so half of each side is the centre.
    field->setPosition(engine::Vec2(frameWidth() / 2, frameHeight() / 2));
    inputField_ = field;
}

// Both sizes fall back to 0 without a frame, so callers need no null check of their own.
float ReservationPrivilegeDialog::frameWidth() const { return frame_ ? frame_->getContentSize().width : 0.0f; }
float ReservationPrivilegeDialog::frameHeight() const { return frame_ ? frame_->getContentSize().height : 0.0f; }

void ReservationPrivilegeDialog::onEnterTransitionDidFinish() {
    LayoutDialog::onEnterTransitionDidFinish();
    runOpening(frame_.get(), createOwnFadeInAction());
}

// Raises the field from 50% to 55% of the frame height in 0.3 seconds; on a frame 600 high that is
// from 300 to 330. The x position is kept.
void ReservationPrivilegeDialog::editBoxEditingDidBegin(engine::ui::EditBox* editBox) {
    // Clear of the keyboard.
    if (editBox)
        editBox->runAction(engine::MoveTo::create(0.3f, engine::Vec2(editBox->getPositionX(), frameHeight() * 0.55f)));
}

// Lowers the field to half the frame height, the same place createInputField gave it. The text is
// not stored here; editBoxReturn does that.
void ReservationPrivilegeDialog::editBoxEditingDidEnd(engine::ui::EditBox* editBox) {
    logFieldText(editBox);
    if (editBox)
        editBox->runAction(engine::MoveTo::create(0.2f, engine::Vec2(editBox->getPositionX(), frameHeight() * 0.5f)));
}

void ReservationPrivilegeDialog::editBoxTextChanged(engine::ui::EditBox*, const std::string&) {}

// The one place that fills enteredText_. A null edit box stores an empty string, which no
// well-formed code equals.
void ReservationPrivilegeDialog::editBoxReturn(engine::ui::EditBox* editBox) {
    logFieldText(editBox);
    enteredText_ = engine::Value(std::string(editBox ? editBox->getText() : ""));
}

// Judges the text last stored by editBoxReturn, not what the field shows at this moment. The code
// is tested before the received flag, and both failures end in the same refuse, so the player sees
// no difference; the log tells them apart.
void ReservationPrivilegeDialog::onCheck(engine::Ref*, engine::ControlEvent) {
    engine::log("ReservationPrivilegeDialog::onCheck");
    if (!isCampaignCode(enteredText_.asString())) {
        engine::log("間違いです。");
        refuse();
        return;
    }
    // The settings entry is disabled once received, but other openers may exist.
    if (common::DataManager::getInstance()->receivedReservationPrivilege()) {
        engine::log("ReservationPrivilegeDialog: the privilege was already received; nothing granted");
        refuse();
        return;
    }
    engine::log("正解です。");
    grant();
}

// Reached only from onCheck after both tests. The flag set here is what makes a later right entry
// fail there, so points and flag must stay together.
void ReservationPrivilegeDialog::grant() {
    common::Sounds::playSE(kForwardSound);
    common::PointManager::setAddPoint(kGrantedPoints);
    common::DataManager::getInstance()->setReceivedReservationPrivilege(true);
    // The message is optional: if it cannot be made, the points stay granted and the dialog still
    // closes.
    if (GeneralDialog* message = GeneralDialogCreator::createLayer(kGrantedTextKey)) message->show();
    engine::NotificationCenter::getInstance()->postNotification(kCloseNotice);
    hide();
}

// Shakes the field sideways over 0.3 seconds. With a frame 500 wide, x goes to 260, 240 and back
// to 250.
void ReservationPrivilegeDialog::refuse() {
    common::Sounds::playSE(kRefusedSound);
    if (!inputField_) return;
    const float centre = frameWidth() / 2;
    // The current height is kept, so the shake moves the field only sideways, wherever it stands.
    const float y = inputField_->getPositionY();
    inputField_->runAction(
        engine::Sequence::create(engine::MoveTo::create(0.1f, engine::Vec2(centre + kShakeOffset, y)),
                                 engine::MoveTo::create(0.1f, engine::Vec2(centre - kShakeOffset, y)),
                                 engine::MoveTo::create(0.1f, engine::Vec2(centre, y))));
}

void ReservationPrivilegeDialog::onCancel(engine::Ref*, engine::ControlEvent) {
    engine::log("ReservationPrivilegeDialog::onClose");
    common::Sounds::playSE(kCloseSound);
    // Listeners hear the same notice as after a grant, so it says that the dialog closes, not that
    // anything was received.
    engine::NotificationCenter::getInstance()->postNotification(kCloseNotice);
    hide();
}

ReservationPrivilegeDialog* ReservationPrivilegeDialogCreator::createLayer() {
    return common::DialogCreator<ReservationPrivilegeDialog>::createDialog();
}
