/*
 * Puts a message in a frame and closes it on a touch. The creators just store a key or a text; the
 * file is read and the label filled in onEnter, so both setters must have run by then. The opening
 * started after the transition sets closable_, and onTouchEnded hides the dialog once that flag is
 * set.
 */
#include "GameDialog/GeneralDialog.h"

#include "Common/CommFunc.h"
#include "engine/base/FileUtils.h"

std::span<const common::MemberBinding<GeneralDialog>> GeneralDialog::layoutMembers() {
    static constexpr common::MemberBinding<GeneralDialog> members[] = {
        common::bindMember<&GeneralDialog::frame_>("dialogBase"),
        common::bindMember<&GeneralDialog::label_>("label"),
    };
    return members;
}

std::span<const char* const> GeneralDialog::unloadedTextures() {
    static constexpr const char* textures[] = {"ccbResources/Dialog/dialog_back_img.png"};
    return textures;
}

void GeneralDialog::onEnter() {
    LayoutDialog::onEnter();
    const engine::ValueMap texts = engine::FileUtils::getValueMapFromFile(kTextFile);
    const std::string key = textKey_.asString();
    if (label_) {
        // The file goes first: if it has the key, givenText_ is not shown even when the caller
        // asked for it. An absent key with no given text leaves the label as it was.
        if (common::CommFunc::mapKeyExists(texts, key)) {
            label_->setString(texts.at(key).asString());
        } else if (useGivenText_) {
            label_->setString(givenText_);
        }
    }
    common::CommFunc::setCascadeOpacity(frame_.get());
    if (label_) {
        label_->setTTFConfig(common::CommFunc::getMainFontConfig(common::CommFunc::kMainFont, label_->getFontSize()));
    }
}

void GeneralDialog::onEnterTransitionDidFinish() {
    LayoutDialog::onEnterTransitionDidFinish();
    runOpening(frame_.get(), createOwnFadeInAction([this] { closable_ = true; }));
}

void GeneralDialog::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    LayoutDialog::onTouchEnded(touch, event);
    if (closable_) hide();
}

GeneralDialog* GeneralDialogCreator::createLayer(const char* textKey) {
    GeneralDialog* dialog = common::DialogCreator<GeneralDialog>::createDialog();
    // A null key becomes an empty one, since a std::string cannot be built from a null pointer.
    if (dialog) dialog->setTextKey(textKey ? textKey : "");
    return dialog;
}

GeneralDialog* GeneralDialogCreator::createLayer(bool useGivenText, const char* text) {
    GeneralDialog* dialog = common::DialogCreator<GeneralDialog>::createDialog();
    if (dialog) {
        dialog->setTextKey(GeneralDialog::kGivenTextKey);
        dialog->setGivenText(useGivenText, text ? text : "");
    }
    return dialog;
}
