#pragma once
// Actions that happen at once.
#include <functional>
#include <utility>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/scene/Selectors.h"
#include "engine/scene/Types.h"

namespace engine {

// A function, or a member function of a target (not retained), called with `Args`.
template <class... Args>
class ActionCallback {
public:
    using Function = std::function<void(Args...)>;
    ActionCallback() = default;
    explicit ActionCallback(Function func) : func_(std::move(func)) {}
    explicit ActionCallback(const BoundMethod<Args...>& method)
        : target_(method.target()), selector_(method.method()) {}

    // A target freed before the call is skipped with a log line naming `owner`.
    void call(const char* owner, Args... args) const;

private:
    Function func_;
    WeakRef<Ref> target_;
    typename BoundMethod<Args...>::Stored selector_ = nullptr;
};

extern template class ActionCallback<>;
extern template class ActionCallback<Node*>;

// Calls a function, or a member function of a target (not retained; a target freed before
// the call is skipped with a log line).
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& func);
    template <class Target, class Owner>
    requires RunsMethodsOf<Target, Owner>
    static CallFunc* create(Target* target, void (Owner::*selector)()) {
        return createWith(ActionCallback<>(CallFuncMethod(target, selector)));
    }
    CallFunc* clone() const override;
    void update(float t) override;

protected:
    static CallFunc* createWith(ActionCallback<> callback);
    ActionCallback<> callback_;
};

// Calls with the action's target node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(const std::function<void(Node*)>& func);
    template <class Target, class Owner>
    requires RunsMethodsOf<Target, Owner>
    static CallFuncN* create(Target* target, void (Owner::*selector)(Node*)) {
        return createWith(ActionCallback<Node*>(CallFuncNMethod(target, selector)));
    }
    CallFuncN* clone() const override;
    void update(float t) override;

private:
    static CallFuncN* createWith(ActionCallback<Node*> callback);
    ActionCallback<Node*> callback_;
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
