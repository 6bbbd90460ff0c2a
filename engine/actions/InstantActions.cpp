#include "engine/actions/InstantActions.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
template <class T>
T* adopt(T* action) {
    if (action) action->autorelease();
    return action;
}
}  // namespace

// --- CallFunc ---

CallFunc* CallFunc::create(const std::function<void()>& func) {
    auto* action = new (std::nothrow) CallFunc();
    if (action) action->func_ = func;
    return adopt(action);
}

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
    auto* action = new (std::nothrow) CallFunc();
    if (action) {
        action->selectorTarget_.reset(target);
        action->selector_ = selector;
    }
    return adopt(action);
}

CallFunc* CallFunc::clone() const {
    auto* copy = new (std::nothrow) CallFunc();
    if (copy) {
        copy->func_ = func_;
        copy->selectorTarget_ = selectorTarget_;
        copy->selector_ = selector_;
    }
    return adopt(copy);
}

void CallFunc::update(float) {
    if (selector_) {
        Ref* target = selectorTarget_.get();
        if (!target) {
            log("CallFunc: the callback's target is gone; call skipped");
            return;
        }
        RefPtr<Ref> keep(target);
        (target->*selector_)();
    } else if (func_) {
        const std::function<void()> func = func_;
        func();
    }
}

// --- CallFuncN ---

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& func) {
    auto* action = new (std::nothrow) CallFuncN();
    if (action) action->func_ = func;
    return adopt(action);
}

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector) {
    auto* action = new (std::nothrow) CallFuncN();
    if (action) {
        action->selectorTarget_.reset(target);
        action->selector_ = selector;
    }
    return adopt(action);
}

CallFuncN* CallFuncN::clone() const {
    auto* copy = new (std::nothrow) CallFuncN();
    if (copy) {
        copy->func_ = func_;
        copy->selectorTarget_ = selectorTarget_;
        copy->selector_ = selector_;
    }
    return adopt(copy);
}

void CallFuncN::update(float) {
    Node* node = target_;
    if (selector_) {
        Ref* target = selectorTarget_.get();
        if (!target) {
            log("CallFuncN: the callback's target is gone; call skipped");
            return;
        }
        RefPtr<Ref> keep(target);
        (target->*selector_)(node);
    } else if (func_) {
        const std::function<void(Node*)> func = func_;
        func(node);
    }
}

// --- RemoveSelf, Show, Hide, ToggleVisibility, Place ---

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new (std::nothrow) RemoveSelf();
    if (action) action->cleanup_ = cleanup;
    return adopt(action);
}

RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }

void RemoveSelf::update(float) {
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
