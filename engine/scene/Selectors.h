#pragma once
// Member-function callbacks: a target object and one of its member functions.
//
// Every API that takes such a pair is a template over the target's class and the method's
// class, so the compiler refuses a method of a class the target is not, and a target that is
// not a Ref. The pair is then kept in the Ref form, which storedMethod below alone makes.
#include <concepts>
#include <cstddef>
#include <type_traits>

#include "engine/base/Ref.h"

namespace engine {
class Node;

// A target of class `Target` may run the methods of class `Owner`.
template <class Target, class Owner>
concept RunsMethodsOf = std::derived_from<Owner, Ref> && std::derived_from<std::remove_cv_t<Target>, Owner>;

// The one conversion of a method into the Ref form in which it is kept, for a target that the
// caller holds as a `Target`.
template <class Target, class Owner, class... Args>
requires RunsMethodsOf<Target, Owner>
constexpr auto storedMethod(void (Owner::*method)(Args...)) -> void (Ref::*)(Args...) {
    return static_cast<void (Ref::*)(Args...)>(method);
}

// A target and one of its methods called with `Args`, paired where both classes are known.
template <class... Args>
class BoundMethod {
public:
    using Stored = void (Ref::*)(Args...);

    BoundMethod() = default;
    template <class Target, class Owner>
    requires RunsMethodsOf<Target, Owner> BoundMethod(Target* target, void (Owner::*member)(Args...))
        : target_(target), method_(storedMethod<Target>(member)) {}

    Ref* target() const { return target_; }
    Stored method() const { return method_; }
    // Both a target and a method.
    bool isSet() const { return target_ != nullptr && method_ != nullptr; }
    explicit operator bool() const { return isSet(); }
    bool operator==(const BoundMethod&) const = default;
    // Equal to null while unset, as a member pointer would be.
    bool operator==(std::nullptr_t) const { return !isSet(); }

    void call(Args... args) const { (target_->*method_)(args...); }

private:
    Ref* target_ = nullptr;
    Stored method_ = nullptr;
};

// A node's timer, an action's call, a timeline key frame's call, a notification's observer.
using ScheduleMethod = BoundMethod<float>;
using CallFuncMethod = BoundMethod<>;
using CallFuncNMethod = BoundMethod<Node*>;
using ObserverMethod = BoundMethod<Ref*>;

}  // namespace engine
