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
// createDialog(): a fresh loader library with the default loaders and the dialog's loader
// under its class name; a reader with no separate owner, assigner, resolver or listener (the
// dialog, the layout's root, answers those itself); the layout "ccbItems/<Class>.ccbi"; the
// reader's timeline manager handed to the dialog; createDialog(layout, timeline) reads another
// file and may leave the timeline manager out.
// The dialog comes back unshown and autoreleased; the caller shows it. When the layout cannot
// be read, or its root is not the dialog, it logs and answers null, and the caller shows
// nothing.
#include <string>

#include "Common/LayoutOwner.h"
#include "engine/base/Log.h"
#include "engine/layout/LayerLoaders.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"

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
        engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
        if (!library) return fail(layout, "no loader library");
        library->registerNodeLoader(Dialog::kClassName, Loader::loader());
        engine::LayoutReader* reader = engine::LayoutReader::create(library);
        if (!reader) return fail(layout, "no layout reader");
        engine::Node* root = reader->readNodeGraphFromFile(layout);
        auto* dialog = dynamic_cast<Dialog*>(root);
        if (!dialog)
            return fail(layout, root ? "the layout's root is not this dialog" : "the layout could not be read");
        if (timeline == TimelineHandOver::Keep) dialog->setAnimationManager(reader->getAnimationManager());
        return dialog;
    }

private:
    static Dialog* fail(const std::string& layout, const char* why) {
        engine::log("%sCreator: %s: %s; no dialog", Dialog::kClassName, layout.c_str(), why);
        return nullptr;
    }
};

}  // namespace common
