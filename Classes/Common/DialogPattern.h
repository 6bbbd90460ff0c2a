#pragma once
// The shared part of every layout-made dialog, written once.
//
// A dialog derives from LayoutDialog<itself> and gives only what is its own:
//
//     class RestartDialog : public common::LayoutDialog<RestartDialog> {
//     public:
//         static constexpr const char* kClassName = "RestartDialog";   // loader name and layout
//         static std::span<const common::MemberBinding<RestartDialog>> layoutMembers();
//         static std::span<const common::HandlerBinding<RestartDialog>> layoutHandlers();
//         static std::span<const char* const> unloadedSheets();     // optional
//         static std::span<const char* const> unloadedTextures();   // optional
//         ...
//     };
//
//     // RestartDialog.cpp: the tables
//     std::span<const common::MemberBinding<RestartDialog>> RestartDialog::layoutMembers() {
//         static constexpr common::MemberBinding<RestartDialog> members[] = {
//             common::bindMember<&RestartDialog::frame_>("dialogBase"),   // RefPtr<engine::Sprite>
//         };
//         return members;
//     }
//
// The base then answers the layout reader's questions from those tables (a member's
// expected kind is the type its RefPtr holds), logs "<Class>::init", "<Class>::onTouchBegan"
// and "<Class>::onTouchEnded", claims every touch that reaches the dialog, keeps the
// reader's timeline manager, and on destruction unloads the listed sheets and textures.
// The creator and the loader are in DialogCreator.h.
#include <span>
#include <string>
#include <type_traits>

#include "Common/ModalLayer.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

namespace common {

// One layout member: its name and the function that binds a node into the dialog's field.
template <class Dialog>
struct MemberBinding {
    const char* name;
    // Keeps the node when it is of the expected kind; otherwise empties the field and writes
    // the engine's assertion line.
    void (*bind)(Dialog& dialog, engine::Node* node, const char* name);
};

namespace detail {

template <class M>
struct LayoutMemberTraits;
template <class Owner, class Kind>
struct LayoutMemberTraits<engine::RefPtr<Kind> Owner::*> {
    using Dialog = Owner;
    using Expected = Kind;
};

template <auto Member>
void bindLayoutMember(typename LayoutMemberTraits<decltype(Member)>::Dialog& dialog, engine::Node* node,
                      const char* name) {
    using Traits = LayoutMemberTraits<decltype(Member)>;
    auto* typed = dynamic_cast<typename Traits::Expected*>(node);
    (dialog.*Member).reset(typed);
    if (!typed) {
        const std::string message =
            std::string(Traits::Dialog::kClassName) + ": member \"" + name + "\" is not of the expected kind";
        engine::check(false, "layout member kind", message.c_str());
    }
}

}  // namespace detail

// A table entry binding the layout member `name` to the RefPtr field `Member`.
template <auto Member>
constexpr MemberBinding<typename detail::LayoutMemberTraits<decltype(Member)>::Dialog> bindMember(const char* name) {
    return {name, &detail::bindLayoutMember<Member>};
}

template <class Dialog>
class LayoutDialog : public ModalLayer {
public:
    static Dialog* create() { return engine::createAutoreleased<Dialog>(); }

    // Defaults for a dialog that lists nothing; a dialog declares its own to hide them.
    static std::span<const MemberBinding<Dialog>> layoutMembers() { return {}; }
    static std::span<const char* const> unloadedSheets() { return {}; }
    static std::span<const char* const> unloadedTextures() { return {}; }

    ~LayoutDialog() override {
        for (const char* sheet : Dialog::unloadedSheets()) {
            engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
        }
        for (const char* texture : Dialog::unloadedTextures()) {
            engine::TextureCache::getInstance()->removeTextureForKey(texture);
        }
    }

    bool init() override {
        if (!ModalLayer::init()) return false;
        engine::log("%s::init", Dialog::kClassName);
        return true;
    }

    // Every dialog claims every touch that reaches it.
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        engine::log("%s::onTouchBegan", Dialog::kClassName);
        return true;
    }
    void onTouchEnded(engine::Touch*, engine::Event*) override { engine::log("%s::onTouchEnded", Dialog::kClassName); }

    // The layout reader's member binding: a listed name whose target is this dialog is
    // bound (also when its node is of the wrong kind, which empties the field).
    virtual bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) {
        engine::log("%s::onAssignMember %s", Dialog::kClassName, memberName ? memberName : "");
        if (target != this || !memberName) return false;
        const std::string wanted = memberName;
        for (const auto& entry : Dialog::layoutMembers()) {
            if (wanted == entry.name) {
                entry.bind(static_cast<Dialog&>(*this), node, entry.name);
                return true;
            }
        }
        return false;
    }

    virtual void onNodeLoaded(engine::Node*) { engine::log("%s::onNodeLoadedのーどろーでっd", Dialog::kClassName); }

    virtual void completedAnimationSequenceNamed(const char* name) {
        // The layouts' only named timeline callback; nothing follows from it.
        [[maybe_unused]] const bool titleFadeIn = name && std::string(name) == "titleFadeInAnime";
    }
};

}  // namespace common
