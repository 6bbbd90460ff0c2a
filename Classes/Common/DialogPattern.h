#pragma once
// The shared part of every layout-made dialog, written once.
//
// A dialog derives from LayoutDialog<itself> and gives only what is its own: its class name
// (the loader name and the layout "ccbItems/<name>.ccbi"), a table of its layout members, a
// table of its handler names, the sheets and textures it unloads, and its behaviour.
//
//     class RestartDialog : public common::LayoutDialog<RestartDialog> {
//     public:
//         static constexpr const char* kClassName = "RestartDialog";
//         static std::span<const common::MemberBinding<RestartDialog>> layoutMembers();
//         static std::span<const common::HandlerBinding<RestartDialog>> layoutHandlers();
//         static std::span<const char* const> unloadedSheets();    // each of these three
//         static std::span<const char* const> unloadedTextures();  // may be left out
//         void onRestart(engine::Ref* sender, engine::ControlEvent event);
//     private:
//         engine::RefPtr<engine::Sprite> frame_;
//     };
//
//     // RestartDialog.cpp
//     std::span<const common::MemberBinding<RestartDialog>> RestartDialog::layoutMembers() {
//         static constexpr common::MemberBinding<RestartDialog> members[] = {
//             common::bindMember<&RestartDialog::frame_>("dialogBase"),
//         };
//         return members;
//     }
//     std::span<const common::HandlerBinding<RestartDialog>> RestartDialog::layoutHandlers() {
//         static constexpr common::HandlerBinding<RestartDialog> handlers[] = {
//             {"onRestart", &RestartDialog::onRestart},
//         };
//         return handlers;
//     }
//
// The tables, the timeline manager and the unloading are the layout owner's (LayoutOwner.h).
// What a dialog adds: the lines "<Class>::onAssignMember <name>",
// "<Class>::onResolveMenuSelector <name>", "<Class>::onResolveControlSelector <name>",
// "<Class>::onNodeLoadedのーどろーでっd", "<Class>::init", "<Class>::onTouchBegan" and
// "<Class>::onTouchEnded"; a member of the wrong kind still counts as bound; every touch that
// reaches the dialog is claimed; and what the dialogs share by convention: the three button
// sounds and the grey of a button that may no longer be pressed. The loader and the creator
// are in DialogCreator.h.
#include "Common/LayoutOwner.h"
#include "Common/ModalLayer.h"
#include "engine/base/Log.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/ui/ControlButton.h"

namespace common {

template <class Dialog>
class LayoutDialog : public LayoutOwner<Dialog, ModalLayer>, public engine::TimelineDelegate {
public:
    // A button that goes forward or confirms, a close or cancel button, a refused action.
    static constexpr const char* kForwardSound = "Sounds/button00.mp3";
    static constexpr const char* kCloseSound = "Sounds/cancell.mp3";
    static constexpr const char* kRefusedSound = "Sounds/ng.mp3";

    static constexpr bool kWrongKindCountsAsBound = true;
    static const LayoutLogLines& layoutLogLines() {
        static const LayoutLogLines lines = LayoutLogLines::named(Dialog::kClassName, "のーどろーでっd");
        return lines;
    }

    // A button that may no longer be pressed: disabled and greyed.
    static void disableButton(engine::ControlButton* button) {
        if (!button) return;
        button->setEnabled(false);
        button->setColor(engine::Color3B(140, 140, 140));
    }

    bool init() override {
        if (!ModalLayer::init()) return false;
        engine::log("%s::init", Dialog::kClassName);
        return true;
    }

    // Every dialog claims every touch that reaches it; the swallowing listener keeps it from
    // everything drawn below.
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        engine::log("%s::onTouchBegan", Dialog::kClassName);
        return true;
    }
    void onTouchEnded(engine::Touch*, engine::Event*) override { engine::log("%s::onTouchEnded", Dialog::kClassName); }

    // The layouts' only named timeline is "titleFadeInAnime"; nothing follows from it.
    void completedAnimationSequenceNamed(const char*) override {}
};

}  // namespace common
