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
// A member's expected kind is the type its RefPtr holds: a node of another kind leaves the
// member empty and writes the engine's assertion line. The base answers the layout reader
// from the tables (a name it does not list binds or resolves to nothing), logs
// "<Class>::init", "<Class>::onTouchBegan" and "<Class>::onTouchEnded", claims every touch
// that reaches the dialog, keeps the reader's timeline manager, and on destruction unloads
// the listed sheets and textures, and those whose names the dialog learns while it lives
// (unloadSheetWithDialog / unloadTextureWithDialog). It also holds what the dialogs share
// by convention: the three button sounds and the grey of a button that may no longer be
// pressed. The loader and the creator are in DialogCreator.h.
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Common/ModalLayer.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/MemberBinding.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/layout/TimelineManager.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiSelectors.h"

namespace common {

// One layout member: its name and the function that binds a node into the dialog's field.
template <class Dialog>
struct MemberBinding {
    const char* name;
    void (*bind)(Dialog& dialog, engine::Node* node, const char* name);
};

// One control handler name and the dialog's member function behind it.
template <class Dialog>
struct HandlerBinding {
    const char* name;
    void (Dialog::*handler)(engine::Ref* sender, engine::ControlEvent event);
};

namespace detail {

template <class M>
struct LayoutMemberTraits;
template <class Owner, class Kind>
struct LayoutMemberTraits<engine::RefPtr<Kind> Owner::*> {
    using Dialog = Owner;
};

template <auto Member>
void bindLayoutMember(typename LayoutMemberTraits<decltype(Member)>::Dialog& dialog, engine::Node* node,
                      const char* name) {
    using Dialog = typename LayoutMemberTraits<decltype(Member)>::Dialog;
    engine::assignLayoutMember(dialog.*Member, node, name, Dialog::kClassName);
}

}  // namespace detail

// A table entry binding the layout member `name` to the RefPtr field `Member`.
template <auto Member>
constexpr MemberBinding<typename detail::LayoutMemberTraits<decltype(Member)>::Dialog> bindMember(const char* name) {
    return {name, &detail::bindLayoutMember<Member>};
}

template <class Dialog>
class LayoutDialog : public ModalLayer,
                     public engine::SelectorResolver,
                     public engine::MemberAssigner,
                     public engine::NodeLoadedListener,
                     public engine::TimelineDelegate {
public:
    static Dialog* create() { return engine::createAutoreleased<Dialog>(); }

    // A button that goes forward or confirms, a close or cancel button, a refused action.
    static constexpr const char* kForwardSound = "Sounds/button00.mp3";
    static constexpr const char* kCloseSound = "Sounds/cancell.mp3";
    static constexpr const char* kRefusedSound = "Sounds/ng.mp3";

    // A button that may no longer be pressed: disabled and greyed.
    static void disableButton(engine::ControlButton* button) {
        if (!button) return;
        button->setEnabled(false);
        button->setColor(engine::Color3B(140, 140, 140));
    }

    // Defaults for a dialog that lists nothing; a dialog declares its own to replace them.
    static std::span<const MemberBinding<Dialog>> layoutMembers() { return {}; }
    static std::span<const HandlerBinding<Dialog>> layoutHandlers() { return {}; }
    static std::span<const char* const> unloadedSheets() { return {}; }
    static std::span<const char* const> unloadedTextures() { return {}; }

    // The bound members are released by their RefPtrs before this runs.
    ~LayoutDialog() override {
        animationManager_.reset();
        for (const char* sheet : Dialog::unloadedSheets()) unloadSheet(sheet);
        for (const std::string& sheet : learnedSheets_) unloadSheet(sheet);
        for (const char* texture : Dialog::unloadedTextures()) unloadTexture(texture);
        for (const std::string& texture : learnedTextures_) unloadTexture(texture);
    }

    // Sheets and pictures whose names depend on what the dialog shows (a tab, a record);
    // unloaded with the listed ones on destruction.
    void unloadSheetWithDialog(std::string sheet) { learnedSheets_.push_back(std::move(sheet)); }
    void unloadTextureWithDialog(std::string texture) { learnedTextures_.push_back(std::move(texture)); }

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

    // Keeps the reader's timeline manager (releasing the one before) and listens to it.
    void setAnimationManager(engine::TimelineManager* manager) {
        animationManager_ = manager;
        if (manager) manager->setDelegate(this);
    }
    engine::TimelineManager* getAnimationManager() const { return animationManager_.get(); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override {
        engine::log("%s::onAssignMember %s", Dialog::kClassName, memberName ? memberName : "");
        if (target != this || !memberName) return false;
        for (const auto& entry : Dialog::layoutMembers()) {
            if (std::string(memberName) == entry.name) {
                entry.bind(static_cast<Dialog&>(*this), node, entry.name);
                return true;
            }
        }
        return false;
    }

    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref* target, const char* selectorName) override {
        engine::log("%s::onResolveControlSelector %s", Dialog::kClassName, selectorName ? selectorName : "");
        if (target != this || !selectorName) return nullptr;
        for (const auto& entry : Dialog::layoutHandlers()) {
            if (std::string(selectorName) == entry.name) return static_cast<engine::SEL_ControlHandler>(entry.handler);
        }
        return nullptr;
    }

    engine::SEL_MenuHandler onResolveMenuSelector(engine::Ref*, const char* selectorName) override {
        engine::log("%s::onResolveMenuSelector %s", Dialog::kClassName, selectorName ? selectorName : "");
        return nullptr;
    }

    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {
        engine::log("%s::onNodeLoadedのーどろーでっd", Dialog::kClassName);
    }

    // The layouts' only named timeline is "titleFadeInAnime"; nothing follows from it.
    void completedAnimationSequenceNamed(const char*) override {}

private:
    static void unloadSheet(const std::string& sheet) {
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
    }
    static void unloadTexture(const std::string& texture) {
        engine::TextureCache::getInstance()->removeTextureForKey(texture);
    }

    engine::RefPtr<engine::TimelineManager> animationManager_;
    std::vector<std::string> learnedSheets_;
    std::vector<std::string> learnedTextures_;
};

}  // namespace common
