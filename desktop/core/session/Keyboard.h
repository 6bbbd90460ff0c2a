#pragma once
// The keyboard the phone would show: typed text and keys go to the edit box being edited.
#include <string>

namespace desktop {

enum class Key { Return, Backspace };

// False when no edit box is being edited (nothing happens).
bool typeIntoFocusedBox(const std::string& text);
bool pressKeyOnFocusedBox(Key key);

}  // namespace desktop
