#pragma once
// The creator steps every layout-made dialog shares: a fresh loader library with the
// default loaders and the dialog's own loader under its class name, a reader whose root
// (the dialog) answers the binding questions itself, the layout "ccbItems/<Class>.ccbi",
// and the reader's timeline manager handed to the dialog. A dialog's creator calls
// DialogCreator<Dialog>::createDialog() and then stores its own arguments.
#include <string>

#include "engine/base/Log.h"

namespace common {

template <class Dialog>
class DialogCreator {
public:
    static std::string layoutPath() { return std::string("ccbItems/") + Dialog::kClassName + ".ccbi"; }

    // The dialog read from its layout, unshown (autoreleased), or null with a log line when
    // the layout cannot be read.
    static Dialog* createDialog() {
        engine::log("%s: cannot read %s: no layout reader in this build", Dialog::kClassName, layoutPath().c_str());
        return nullptr;
    }
};

}  // namespace common
