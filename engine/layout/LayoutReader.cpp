/*
 * Hands layout text to a LayoutDocument and answers the lookups that come up during the read:
 * which object a binding targets, who binds a member, which function a handler name stands for. A
 * read first stores the source name and owner and clears the root and timeline manager. The
 * lookups depend on those fields, so one reader handles one read at a time. Member and handler
 * lookups ask the target first and the reader's own helper second; a name nobody takes is logged
 * and answered with false or an unset function.
 */
#include "engine/layout/LayoutReader.h"

#include <nlohmann/json.hpp>

#include "engine/base/ContentFaults.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutValues.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// (name → event) of the control events a handler may name.
constexpr std::pair<const char*, ControlEvent> kControlEvents[] = {
    {"touchDown", ControlEvent::TOUCH_DOWN},
    {"dragInside", ControlEvent::DRAG_INSIDE},
    {"dragOutside", ControlEvent::DRAG_OUTSIDE},
    {"dragEnter", ControlEvent::DRAG_ENTER},
    {"dragExit", ControlEvent::DRAG_EXIT},
    {"touchUpInside", ControlEvent::TOUCH_UP_INSIDE},
    {"touchUpOutside", ControlEvent::TOUCH_UP_OUTSIDE},
    {"touchCancel", ControlEvent::TOUCH_CANCEL},
    {"valueChanged", ControlEvent::VALUE_CHANGED},
};

// A JSON value that is not a string equals none of the names, so a number or null gives nullopt
// just as an unknown name does.
std::optional<ControlEvent> controlEventFromName(const nlohmann::json& name) {
    for (const auto& [text, event] : kControlEvents)
        if (name == text) return event;
    return std::nullopt;
}

}  // namespace

LayoutReader* LayoutReader::create(NodeLoaderLibrary* library, MemberAssigner* memberAssigner,
                                   SelectorResolver* selectorResolver, NodeLoadedListener* nodeLoadedListener) {
    return createAutoreleased<LayoutReader>(library, memberAssigner, selectorResolver, nodeLoadedListener);
}

bool LayoutReader::init(NodeLoaderLibrary* library, MemberAssigner* memberAssigner, SelectorResolver* selectorResolver,
                        NodeLoadedListener* nodeLoadedListener) {
    // A null library means the default one. The other three may stay null, and their uses below
    // check for that.
    library_ = library ? library : NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    memberAssigner_ = memberAssigner;
    selectorResolver_ = selectorResolver;
    nodeLoadedListener_ = nodeLoadedListener;
    return library_.get() != nullptr;
}

LayoutReader::~LayoutReader() = default;

Node* LayoutReader::readNodeGraphFromFile(const std::string& path, Ref* owner) {
    return readNodeGraphFromFile(path, owner, Director::getInstance()->getWinSize());
}

Node* LayoutReader::readNodeGraphFromFile(const std::string& path, Ref* owner, const Size& parentSize) {
    if (!FileUtils::isFileExist(path)) {
        logContentFault(path, "LayoutReader: layout \"%s\" not found", path.c_str());
        // Without this, getAnimationManager() would still answer with the manager of an earlier
        // read.
        animationManager_.reset();
        return nullptr;
    }
    return readNodeGraphFromString(FileUtils::getStringFromFile(path), owner, parentSize, path);
}

Node* LayoutReader::readNodeGraphFromString(const std::string& text, Ref* owner, const Size& parentSize,
                                            const std::string& sourceName) {
    // Set before read() starts, because targets are looked up and faults are logged from these
    // fields during the read.
    sourceName_ = sourceName;
    owner_ = owner;
    root_ = nullptr;
    animationManager_.reset();
    Node* root = LayoutDocument(*this, parentSize).read(text);
    // root_ is a plain pointer that does not keep the node alive, so it is dropped once the read
    // is over.
    root_ = nullptr;
    return root;
}

Ref* LayoutReader::targetNamed(const nlohmann::json& spec) const {
    // A binding given as a bare string has no target and means the root. The contains() check must
    // come first, since operator[] on a const json may not be given a missing key.
    const nlohmann::json* target = spec.is_object() && spec.contains("target") ? &spec["target"] : nullptr;
    if (!target || *target == "root") return root_;
    if (*target == "owner") {
        if (!owner_)
            logContentFault(sourceName_, "LayoutReader: %s: a binding names the owner, but the read has none",
                            sourceName_.c_str());
        return owner_;
    }
    logContentFault(sourceName_, "LayoutReader: %s: unknown binding target %s", sourceName_.c_str(),
                    target->dump().c_str());
    return nullptr;
}

bool LayoutReader::assignMember(const nlohmann::json& member, Node* node) {
    // Accepts "title" or {"name": "title", "target": "owner"}. An object without a name falls back
    // to itself, fails the string test below and is skipped.
    const nlohmann::json* nameValue = member.is_object() && member.contains("name") ? &member["name"] : &member;
    if (!nameValue->is_string() || nameValue->get_ref<const std::string&>().empty()) {
        logContentFault(sourceName_, "LayoutReader: %s: a member without a name; skipped", sourceName_.c_str());
        return false;
    }
    const std::string& name = nameValue->get_ref<const std::string&>();
    Ref* target = targetNamed(member);
    bool bound = false;
    MemberAssigner* own = dynamic_cast<MemberAssigner*>(target);
    if (target && own) bound = own->onAssignMember(target, name.c_str(), node);
    // The reader's assigner gets its turn only after the target's own has declined. When both are
    // the same object it is left out, or it would be asked twice.
    if (target && !bound && memberAssigner_ && memberAssigner_ != own)
        bound = memberAssigner_->onAssignMember(target, name.c_str(), node);
    if (!bound)
        logContentFault(sourceName_, "LayoutReader: %s: member \"%s\" was not bound", sourceName_.c_str(),
                        name.c_str());
    return bound;
}

// Does the lookup for menu, control and timeline callbacks alike; `ask` makes the one resolver
// call that differs. Method must default-construct to a value that tests false, since that is the
// result when the target is null or no resolver knows the name.
template <class Method, class Ask>
Method LayoutReader::resolveSelector(Ref* target, const std::string& name, Ask ask) const {
    Method selector;
    SelectorResolver* own = dynamic_cast<SelectorResolver*>(target);
    if (target && own) selector = ask(*own);
    if (target && !selector && selectorResolver_ && selectorResolver_ != own) selector = ask(*selectorResolver_);
    if (!selector)
        logContentFault(sourceName_, "LayoutReader: %s: handler \"%s\" resolved to nothing; it stays inert",
                        sourceName_.c_str(), name.c_str());
    return selector;
}

std::optional<std::string> LayoutReader::handlerName(const nlohmann::json& handler) const {
    const nlohmann::json* name = handler.is_object() && handler.contains("selector") ? &handler["selector"] : &handler;
    if (!name->is_string() || name->get_ref<const std::string&>().empty()) {
        logContentFault(sourceName_, "LayoutReader: %s: a handler without a selector name; skipped",
                        sourceName_.c_str());
        return std::nullopt;
    }
    return name->get<std::string>();
}

LayoutReader::ResolvedMenuHandler LayoutReader::resolveMenuHandler(const nlohmann::json& handler) {
    ResolvedMenuHandler resolved;
    const auto name = handlerName(handler);
    // Leaves before the target lookup, so a nameless handler does not also log a bad target.
    if (!name) return resolved;
    Ref* target = targetNamed(handler);
    resolved.handler = resolveSelector<MenuMethod>(
        target, *name, [&](SelectorResolver& r) { return r.onResolveMenuSelector(target, name->c_str()); });
    return resolved;
}

LayoutReader::ResolvedControlHandler LayoutReader::resolveControlHandler(const nlohmann::json& handler) {
    ResolvedControlHandler resolved;
    const auto name = handlerName(handler);
    if (!name) return resolved;
    ControlEvent events = ControlEvent::NONE;
    // A named local, because eventNames may refer to it until the list is built.
    const nlohmann::json defaultEvents = nlohmann::json::array({"touchUpInside"});
    const nlohmann::json& eventNames =
        handler.is_object() && handler.contains("events") ? handler["events"] : defaultEvents;
    // A single name is wrapped, so "touchDown" works like ["touchDown"].
    const nlohmann::json list = eventNames.is_array() ? eventNames : nlohmann::json::array({eventNames});
    for (const auto& eventName : list) {
        if (const auto event = controlEventFromName(eventName)) {
            // Events add up: ["touchDown", "bogus", "dragExit"] logs the middle name and yields
            // TOUCH_DOWN | DRAG_EXIT. An empty list, or one without a known name, leaves NONE.
            events = events | *event;
        } else {
            logContentFault(sourceName_, "LayoutReader: %s: unknown control event %s for handler \"%s\"; ignored",
                            sourceName_.c_str(), eventName.dump().c_str(), name->c_str());
        }
    }
    Ref* target = targetNamed(handler);
    resolved.handler = resolveSelector<ControlMethod>(
        target, *name, [&](SelectorResolver& r) { return r.onResolveControlSelector(target, name->c_str()); });
    // The events are handed out only with a handler; an unresolved name leaves them at NONE.
    if (resolved.handler) resolved.events = events;
    return resolved;
}

CallFuncNMethod LayoutReader::resolveCallFunc(Ref* target, const std::string& name) const {
    return resolveSelector<CallFuncNMethod>(
        target, name, [&](SelectorResolver& r) { return r.onResolveCallFuncSelector(target, name.c_str()); });
}

void LayoutReader::notifyLoaded(Node* root, NodeLoader* loader) {
    // The cast gives both sides of the comparison the same pointer type, so a root that is also
    // the reader's listener is recognised.
    auto* own = dynamic_cast<NodeLoadedListener*>(root);
    if (nodeLoadedListener_ && nodeLoadedListener_ != own) nodeLoadedListener_->onNodeLoaded(root, loader);
}

}  // namespace engine
