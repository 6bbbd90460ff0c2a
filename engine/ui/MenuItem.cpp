/*
 * Stores one callback, plain or wrapped around a target's method, and runs it from activate when
 * the item is enabled. The target is held weakly, with hasTarget_ recording that one was given.
 */
#include "engine/ui/MenuItem.h"

#include "engine/base/Log.h"

namespace engine {

MenuItem* MenuItem::create() { return createAutoreleased<MenuItem>(); }

MenuItem* MenuItem::create(const Callback& callback) {
    MenuItem* item = create();
    if (item) item->setCallback(callback);
    return item;
}

bool MenuItem::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // A tint or fade of the item reaches its label or pictures.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

bool MenuItem::initWithCallback(const Callback& callback) {
    // The qualified call runs this class's init even if a subclass overrides it.
    if (!MenuItem::init()) return false;
    setCallback(callback);
    return true;
}

void MenuItem::setCallback(const Callback& callback) {
    callback_ = callback;
    // Drops any earlier target, so its death cannot block the new callback.
    target_.reset(nullptr);
    hasTarget_ = false;
}

void MenuItem::setTarget(const MenuMethod& method) {
    if (!method.isSet()) {
        log("MenuItem::setTarget: a target and a selector are needed; ignored");
        return;
    }
    callback_ = [method](Ref* sender) { method.call(sender); };
    target_.reset(method.target());
    hasTarget_ = true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> self(this);
    RefPtr<Ref> keepTarget(target_.get());
    if (hasTarget_ && !keepTarget) return;
    // The local copy keeps the callable alive if it replaces the item's callback while running.
    const Callback callback = callback_;
    callback(this);
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

}  // namespace engine
