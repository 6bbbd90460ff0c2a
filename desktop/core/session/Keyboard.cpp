/*
 * Passes typed text and the two editing keys to whichever edit box has the focus, looked up afresh
 * on each call, and returns false when there is none.
 */
#include "desktop/core/session/Keyboard.h"

#include "engine/ui/EditBox.h"

namespace desktop {

bool typeIntoFocusedBox(const std::string& text) {
    engine::ui::EditBox* box = engine::ui::EditBox::getFocused();
    if (!box) return false;
    box->insertText(text);
    return true;
}

bool pressKeyOnFocusedBox(Key key) {
    engine::ui::EditBox* box = engine::ui::EditBox::getFocused();
    if (!box) return false;
    switch (key) {
        case Key::Return:
            box->pressReturn();
            break;
        case Key::Backspace:
            box->deleteBackward();
            break;
    }
    return true;
}

}  // namespace desktop
