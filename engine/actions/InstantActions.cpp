/*
 * Builds autoreleased actions that do their work in one update() call and ignore the progress
 * value passed to it. The factories store settings in the new object, and clone() goes back
 * through a factory with those settings, so a copy starts without the original's target node. A
 * caller that wants to keep an action beyond the next pool drain has to retain it.
 */
#include "engine/actions/InstantActions.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
template <class T>
T* adopt(T* action) {
    // Null comes here when the nothrow allocation failed, and it is passed on, so create() can
    // return null.
    if (action) action->autorelease();
    return action;
}
}  // namespace

// --- ActionCallback ---

template <class... Args>
void ActionCallback<Args...>::call(const char* owner, Args... args) const {
    // The member function wins when both forms are set; with neither set the call does nothing.
    if (selector_) {
        Ref* target = target_.get();
        if (!target) {
            log("%s: the callback's target is gone; call skipped", owner);
            return;
        }
        // Holds the target for the length of the call: its method may drop the last other
        // reference, which would free the object while its own code is running.
        RefPtr<Ref> keep(target);
        (target->*selector_)(args...);
    } else if (func_) {
        // A copy: the call may free the action that holds this callback.
        const Function func = func_;
        func(args...);
    }
}

// The body of call() is visible only here and the header declares these two forms extern, so a new
// argument list needs a line in both places to link.
template class ActionCallback<>;
template class ActionCallback<Node*>;

// --- CallFunc ---

CallFunc* CallFunc::createWith(ActionCallback<> callback) {
    return createAutoreleasedWith<CallFunc>([&](CallFunc& action) {
        action.callback_ = std::move(callback);
        return true;
    });
}

CallFunc* CallFunc::create(const std::function<void()>& func) { return createWith(ActionCallback<>(func)); }

// Copying the callback copies its weak reference, so a clone does not keep the target alive
// either.
CallFunc* CallFunc::clone() const { return createWith(callback_); }

void CallFunc::update(float) { callback_.call("CallFunc"); }

// --- CallFuncN ---

CallFuncN* CallFuncN::createWith(ActionCallback<Node*> callback) {
    return createAutoreleasedWith<CallFuncN>([&](CallFuncN& action) {
        action.callback_ = std::move(callback);
        return true;
    });
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& func) { return createWith(ActionCallback<Node*>(func)); }

CallFuncN* CallFuncN::clone() const { return createWith(callback_); }

// Unlike the node actions below, this does not check target_; a null one reaches the function as
// its argument.
void CallFuncN::update(float) { callback_.call("CallFuncN", target_); }

// --- RemoveSelf, Show, Hide, ToggleVisibility, Place ---

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new (std::nothrow) RemoveSelf();
    if (action) action->cleanup_ = cleanup;
    return adopt(action);
}

RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }

void RemoveSelf::update(float) {
    // Removal may free the node, so nothing may use target_ after this call.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

Show* Show::create() { return adopt(new (std::nothrow) Show()); }
Show* Show::clone() const { return create(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return adopt(new (std::nothrow) Hide()); }
Hide* Hide::clone() const { return create(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return adopt(new (std::nothrow) ToggleVisibility()); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
void ToggleVisibility::update(float) {
    // Works from the state at run time, so running it twice restores the first visibility.
    if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::create(const Vec2& position) {
    auto* action = new (std::nothrow) Place();
    if (action) action->position_ = position;
    return adopt(action);
}
Place* Place::clone() const { return create(position_); }
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

}  // namespace engine
