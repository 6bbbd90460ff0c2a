#pragma once
// What an edit box tells its owner while the player types.
#include <string>

namespace engine::ui {

class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    // The keyboard opened for the box.
    virtual void editBoxEditingDidBegin(EditBox* editBox) { (void)editBox; }
    // The keyboard closed (after the return key, or when editing was ended otherwise).
    virtual void editBoxEditingDidEnd(EditBox* editBox) { (void)editBox; }
    virtual void editBoxTextChanged(EditBox* editBox, const std::string& text) {
        (void)editBox;
        (void)text;
    }
    // The return key was pressed; editing ends right after.
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

}  // namespace engine::ui
