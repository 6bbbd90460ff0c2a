#pragma once
// The shared part of every node class made from a layout, written once.
//
// A class derives from LayoutOwner<itself, node kind> and gives only what is its own: its
// class name, tables of its layout members and handler names, the lines it writes while its
// layout is read, the sheets and textures it unloads, and its behaviour.
//
//     class SubMessage : public common::LayoutOwner<SubMessage, engine::Layer> {
//     public:
//         static constexpr const char* kClassName = "SubMessage";
//         static std::span<const common::MemberBinding<SubMessage>> layoutMembers();
//         static const common::LayoutLogLines& layoutLogLines();  // each of these
//         static std::span<const char* const> unloadedSheets();   // may be left out
//     private:
//         engine::RefPtr<engine::Label> label;
//     };
//
//     // SubMessage.cpp
//     std::span<const common::MemberBinding<SubMessage>> SubMessage::layoutMembers() {
//         static constexpr common::MemberBinding<SubMessage> members[] = {
//             common::bindMember<&SubMessage::label>("label"),
//         };
//         return members;
//     }
//
// A member's expected kind is the type its RefPtr holds (common::bindTimelineManager binds
// the timeline manager instead): a node of another kind leaves the
// member empty and writes the engine's assertion line, naming the class by kMemberSource when
// the class gives one, else by kClassName. Such a member counts as not bound (the reader then
// writes its own line) unless the class sets kWrongKindCountsAsBound. A name the tables do
// not list binds or resolves to nothing.
//
// The base keeps the reader's timeline manager by a strong reference (and, when the class is
// a timeline delegate, becomes the manager's delegate), and on destruction unloads the listed
// sheets and textures and those whose names the node learns while it lives.
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/MemberBinding.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/layout/TimelineManager.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Selectors.h"
#include "engine/ui/UiSelectors.h"

namespace common {

// One layout member: its name and the function that binds a node into the owner's field;
// true when bound.
template <class Owner>
struct MemberBinding {
    const char* name;
    bool (*bind)(Owner& owner, engine::Node* node, const char* name);
};

// One control handler name and the owner's member function behind it.
template <class Owner>
struct HandlerBinding {
    const char* name;
    void (Owner::*handler)(engine::Ref* sender, engine::ControlEvent event);
};

// One menu item handler name and the owner's member function behind it.
template <class Owner>
struct MenuHandlerBinding {
    const char* name;
    void (Owner::*handler)(engine::Ref* sender);
};

// One timeline callback name and the owner's member function behind it.
template <class Owner>
struct CallFuncBinding {
    const char* name;
    void (Owner::*handler)(engine::Node* node);
};

// What an owner writes while its layout is read. The three name lines are written followed
// by the member or handler name; the loaded line as it stands. An empty line is not written.
struct LayoutLogLines {
    std::string assignMember{};
    std::string menuSelector{};
    std::string controlSelector{};
    std::string nodeLoaded{};

    // "<Class>::onAssignMember <name>", "<Class>::onResolveMenuSelector <name>",
    // "<Class>::onResolveControlSelector <name>" and "<Class>::onNodeLoaded<loadedSuffix>".
    static LayoutLogLines named(std::string_view className, std::string_view loadedSuffix = {}) {
        const std::string name(className);
        return {name + "::onAssignMember ", name + "::onResolveMenuSelector ", name + "::onResolveControlSelector ",
                name + "::onNodeLoaded" + std::string(loadedSuffix)};
    }
};

// Whether a reader's timeline manager is handed to the node it made.
enum class TimelineHandOver { Keep, Skip };

namespace detail {

template <class M>
struct LayoutMemberTraits;
template <class Owner, class Kind>
struct LayoutMemberTraits<engine::RefPtr<Kind> Owner::*> {
    using Type = Owner;
};

template <class Owner>
constexpr const char* memberSource() {
    if constexpr (requires { Owner::kMemberSource; })
        return Owner::kMemberSource;
    else
        return Owner::kClassName;
}

template <auto Member>
bool bindLayoutMember(typename LayoutMemberTraits<decltype(Member)>::Type& owner, engine::Node* node,
                      const char* name) {
    using Owner = typename LayoutMemberTraits<decltype(Member)>::Type;
    return engine::assignLayoutMember(owner.*Member, node, name, memberSource<Owner>());
}

// A read layout keeps its timeline manager as its root's user object, so the node a member
// names hands over the manager of the layout it was read from.
template <class Owner>
bool bindTimelineManagerOf(Owner& owner, engine::Node* node, const char* name) {
    auto* manager = node ? dynamic_cast<engine::TimelineManager*>(node->getUserObject()) : nullptr;
    if (!manager) {
        engine::reportWrongMemberKind(name, memberSource<Owner>());
        return false;
    }
    owner.setAnimationManager(manager);
    return true;
}

inline void writeLine(const std::string& line, const char* name) {
    if (!line.empty()) engine::logLine(line + (name ? name : ""));
}

template <class Table>
auto findEntry(const Table& table, const char* name) -> decltype(&*table.begin()) {
    if (!name) return nullptr;
    for (const auto& entry : table)
        if (std::string_view(name) == entry.name) return &entry;
    return nullptr;
}

}  // namespace detail

// A table entry binding the layout member `name` to the RefPtr field `Member`.
template <auto Member>
constexpr MemberBinding<typename detail::LayoutMemberTraits<decltype(Member)>::Type> bindMember(const char* name) {
    return {name, &detail::bindLayoutMember<Member>};
}

// A table entry binding the layout member `name` (the layouts call it "mAnimationManager") to
// the owner's timeline manager: the one the named node keeps. A node without one is of the
// wrong kind.
template <class Owner>
constexpr MemberBinding<Owner> bindTimelineManager(const char* name) {
    return {name, &detail::bindTimelineManagerOf<Owner>};
}

template <class Owner, class NodeKind>
class LayoutOwner : public NodeKind,
                    public engine::SelectorResolver,
                    public engine::MemberAssigner,
                    public engine::NodeLoadedListener {
public:
    static Owner* create() { return engine::createAutoreleased<Owner>(); }

    // Defaults for a class that lists or writes nothing; a class declares its own to replace them.
    static std::span<const MemberBinding<Owner>> layoutMembers() { return {}; }
    static std::span<const HandlerBinding<Owner>> layoutHandlers() { return {}; }
    static std::span<const MenuHandlerBinding<Owner>> layoutMenuHandlers() { return {}; }
    static std::span<const CallFuncBinding<Owner>> layoutCallFuncs() { return {}; }
    static const LayoutLogLines& layoutLogLines() {
        static const LayoutLogLines silent;
        return silent;
    }
    static std::span<const char* const> unloadedSheets() { return {}; }
    static std::span<const char* const> unloadedTextures() { return {}; }
    static constexpr bool kWrongKindCountsAsBound = false;

    // Reads `layoutFile` with the default loaders and `loader` registered under `loaderName`,
    // with no separate owner, assigner, resolver or listener (the root answers those itself).
    // The root when it is an Owner, autoreleased, keeping the reader's timeline manager unless
    // told to skip it. Else null and the line "<Class>: <layout>: <why>".
    static Owner* readLayout(const char* loaderName, engine::NodeLoader* loader, const std::string& layoutFile,
                             TimelineHandOver timeline = TimelineHandOver::Keep) {
        engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
        if (!library) return readFailed(layoutFile, "no loader library");
        library->registerNodeLoader(loaderName, loader);
        engine::LayoutReader* reader = engine::LayoutReader::create(library);
        if (!reader) return readFailed(layoutFile, "no layout reader");
        engine::Node* root = reader->readNodeGraphFromFile(layoutFile);
        auto* owner = dynamic_cast<Owner*>(root);
        if (!owner)
            return readFailed(layoutFile, root ? "its root is of another class" : "the layout could not be read");
        if (timeline == TimelineHandOver::Keep) owner->setAnimationManager(reader->getAnimationManager());
        return owner;
    }

    // The bound members are released by their RefPtrs before this runs.
    ~LayoutOwner() override {
        if (animationManager_ && delegate_ && animationManager_->getDelegate() == delegate_)
            animationManager_->setDelegate(nullptr);
        animationManager_.reset();
        for (const char* sheet : Owner::unloadedSheets()) unloadSheet(sheet);
        for (const std::string& sheet : learnedSheets_) unloadSheet(sheet);
        for (const char* texture : Owner::unloadedTextures()) unloadTexture(texture);
        for (const std::string& texture : learnedTextures_) unloadTexture(texture);
    }

    // Sheets and pictures whose names depend on what the node shows (a tab, a record);
    // unloaded with the listed ones on destruction.
    void unloadSheetWhenFreed(std::string sheet) { learnedSheets_.push_back(std::move(sheet)); }
    void unloadTextureWhenFreed(std::string texture) { learnedTextures_.push_back(std::move(texture)); }

    // Keeps the reader's timeline manager (releasing the one before) and, when the class
    // listens to timelines, becomes its delegate.
    void setAnimationManager(engine::TimelineManager* manager) {
        animationManager_ = manager;
        if constexpr (std::is_base_of_v<engine::TimelineDelegate, Owner>) {
            delegate_ = static_cast<Owner*>(this);
            if (manager) manager->setDelegate(delegate_);
        }
    }
    engine::TimelineManager* getAnimationManager() const { return animationManager_.get(); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override {
        detail::writeLine(Owner::layoutLogLines().assignMember, memberName);
        if (target != this) return false;
        const auto* entry = detail::findEntry(Owner::layoutMembers(), memberName);
        if (!entry) return false;
        const bool bound = entry->bind(static_cast<Owner&>(*this), node, entry->name);
        return bound || Owner::kWrongKindCountsAsBound;
    }

    engine::MenuMethod onResolveMenuSelector(engine::Ref* target, const char* selectorName) override {
        detail::writeLine(Owner::layoutLogLines().menuSelector, selectorName);
        return resolve<engine::MenuMethod>(target, Owner::layoutMenuHandlers(), selectorName);
    }

    engine::ControlMethod onResolveControlSelector(engine::Ref* target, const char* selectorName) override {
        detail::writeLine(Owner::layoutLogLines().controlSelector, selectorName);
        return resolve<engine::ControlMethod>(target, Owner::layoutHandlers(), selectorName);
    }

    engine::CallFuncNMethod onResolveCallFuncSelector(engine::Ref* target, const char* selectorName) override {
        return resolve<engine::CallFuncNMethod>(target, Owner::layoutCallFuncs(), selectorName);
    }

    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {
        const std::string& line = Owner::layoutLogLines().nodeLoaded;
        if (!line.empty()) engine::logLine(line);
    }

protected:
    using NodeKind::NodeKind;

private:
    static Owner* readFailed(const std::string& layoutFile, const char* why) {
        engine::log("%s: %s: %s", Owner::kClassName, layoutFile.c_str(), why);
        return nullptr;
    }

    // The handler the table lists under `name`, bound to this node; only this node's names resolve.
    template <class Method, class Table>
    Method resolve(const engine::Ref* target, const Table& table, const char* name) {
        const auto* entry = target == this ? detail::findEntry(table, name) : nullptr;
        return entry ? Method(static_cast<Owner*>(this), entry->handler) : Method();
    }

    static void unloadSheet(const std::string& sheet) {
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
    }
    static void unloadTexture(const std::string& texture) {
        engine::TextureCache::getInstance()->removeTextureForKey(texture);
    }

    engine::RefPtr<engine::TimelineManager> animationManager_;
    engine::TimelineDelegate* delegate_ = nullptr;  // this node, once it listens to a manager
    std::vector<std::string> learnedSheets_;
    std::vector<std::string> learnedTextures_;
};

}  // namespace common
