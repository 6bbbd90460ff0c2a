#pragma once
// Actions that happen at once.
#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/scene/Selectors.h"
#include "engine/scene/Types.h"

namespace engine {

// Calls a function, or a member function of a target (not retained; a target freed before
// the call is skipped with a log line).
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& func);
    static CallFunc* create(Ref* target, SEL_CallFunc selector);
    CallFunc* clone() const override;
    void update(float t) override;

protected:
    std::function<void()> func_;
    WeakRef<Ref> selectorTarget_;
    SEL_CallFunc selector_ = nullptr;
};

// Calls with the action's target node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(const std::function<void(Node*)>& func);
    static CallFuncN* create(Ref* target, SEL_CallFuncN selector);
    CallFuncN* clone() const override;
    void update(float t) override;

private:
    std::function<void(Node*)> func_;
    WeakRef<Ref> selectorTarget_;
    SEL_CallFuncN selector_ = nullptr;
};

// Removes the target from its parent (with cleanup by default), which may free it.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    void update(float t) override;

private:
    bool cleanup_ = true;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    void update(float t) override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    void update(float t) override;

private:
    Vec2 position_;
};

}  // namespace engine
