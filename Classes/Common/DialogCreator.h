#pragma once
// The loader and the creator steps every layout-made dialog shares.
//
//     using RestartDialogLoader = common::DialogLoader<RestartDialog>;
//
//     RestartDialog* RestartDialogCreator::createLayer(int mode) {
//         RestartDialog* dialog = common::DialogCreator<RestartDialog>::createDialog();
//         if (dialog) dialog->setMode(mode);   // the creator's own arguments
//         return dialog;
//     }
//
// createDialog(): the layout "ccbItems/<Class>.ccbi" read by the layout owner's reader
// (LayoutOwner::readLayout) with the dialog's loader under its class name, the reader's
// timeline manager handed to the dialog; createDialog(layout, timeline) reads another file and
// may leave the timeline manager out. The dialog comes back unshown and autoreleased; the
// caller shows it. When the layout cannot be read, or its root is not the dialog, the reader
// logs why and null comes back, and the caller shows nothing.
#include <string>

#include "Common/LayoutOwner.h"
#include "engine/layout/LayerLoaders.h"

namespace common {

// The layout reader's loader of a dialog: a layer loader whose node is Dialog::create().
template <class Dialog>
class DialogLoader : public engine::LayerLoader {
public:
    static DialogLoader* loader() { return engine::createAutoreleased<DialogLoader>(); }

protected:
    engine::Node* createNode(const engine::LayoutPropertyContext&) override { return Dialog::create(); }
};

template <class Dialog, class Loader = DialogLoader<Dialog>>
class DialogCreator {
public:
    static std::string layoutPath() { return std::string("ccbItems/") + Dialog::kClassName + ".ccbi"; }

    static Dialog* createDialog() { return createDialog(layoutPath()); }

    // The same from another layout file (a creator of the dialog that reads one elsewhere).
    static Dialog* createDialog(const std::string& layout, TimelineHandOver timeline = TimelineHandOver::Keep) {
        return Dialog::readLayout(Dialog::kClassName, Loader::loader(), layout, timeline);
    }
};

}  // namespace common
