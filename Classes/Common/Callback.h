#pragma once
// A target and one of its member functions, stored now and called later with one argument.
//
// The target is held weakly by default: nothing here keeps it alive, and a callback whose
// target has been freed in the meantime is logged and skipped instead of calling into freed
// memory. Conversations and popups outlive the dialogs that start them, so this is what makes
// a dialog's member safe as their callback. During the call the target is retained, so the
// handler may remove (and thereby free) its own target.
//
// A callback that must still run after its target has left the stage (a hidden dialog whose
// member ends a conversation it started) holds the target with Hold::Strong until the owner
// calls releaseHold(). Never hold an ancestor of the owner that way without releasing it:
// the two would keep each other alive.
//
//     common::Callback<engine::Node> onClose(this, &MainGame::talkClosed);
//     onClose.call(popup, "__callBackClose");  // "__callBackClose:: non _handler" when empty
//
// Callback<Arg> passes an Arg*; MemberCallback<Param> takes any parameter type, for example
// MemberCallback<std::string&> for a handler that receives a string by reference.
#include <concepts>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Selectors.h"

namespace common {

// How a callback holds its target.
enum class Hold { Weak, Strong };

template <class Param>
class MemberCallback {
public:
    // A target and one of its member functions (checked against the target's class).
    using Method = engine::BoundMethod<Param>;

    enum class Outcome { Called, Empty, TargetFreed };

    MemberCallback() = default;
    template <class Target, class Owner>
    requires engine::RunsMethodsOf<Target, Owner> MemberCallback(Target* target, void (Owner::*handler)(Param),
                                                                 Hold hold = Hold::Weak) {
        set(Method(target, handler), hold);
    }

    // Replaces the pair; a null target or handler leaves the callback empty.
    void set(const Method& method, Hold hold = Hold::Weak) {
        if (method.isSet()) {
            target_.reset(method.target());
            kept_.reset(hold == Hold::Strong ? method.target() : nullptr);
            handler_ = method.method();
        } else {
            reset();
        }
    }
    // For a target given apart from its handler, known only as a Ref: set when the target is an
    // Owner, else left empty with the engine's assertion line.
    template <class Owner>
    requires std::derived_from<Owner, engine::Ref>
    void setOn(engine::Ref* target, void (Owner::*handler)(Param), Hold hold = Hold::Weak) {
        auto* owner = dynamic_cast<Owner*>(target);
        ENGINE_ASSERT(owner || !target, "Callback: the handler is of a class its target is not");
        set(Method(owner, handler), hold);
    }
    void reset() {
        target_.reset(nullptr);
        kept_.reset();
        handler_ = nullptr;
    }
    // Turns a strong hold into a weak one; the target lives on only if others keep it.
    void releaseHold() { kept_.reset(); }

    // True once a pair was set, also after its target died.
    bool isSet() const { return handler_ != nullptr; }
    // True when calling would reach a live target.
    bool isCallable() const { return handler_ != nullptr && target_.get() != nullptr; }
    // True while the callback keeps its target alive.
    bool holdsTarget() const { return kept_.get() != nullptr; }
    // The target while it lives, else null.
    engine::Ref* getTarget() const { return target_.get(); }

    // Calls the handler on the target with `arg`. `name` labels the log lines: an empty
    // callback logs "<name>:: non _handler", a freed target "<name>:: target was freed, call
    // skipped". A null name keeps the empty case silent (the freed case is always logged).
    Outcome call(Param arg, const char* name = nullptr) const {
        if (!handler_) {
            if (name) engine::log("%s:: non _handler", name);
            return Outcome::Empty;
        }
        engine::Ref* target = target_.get();
        if (!target) {
            engine::log("%s:: target was freed, call skipped", name ? name : "Callback");
            return Outcome::TargetFreed;
        }
        engine::RefPtr<engine::Ref> keepAlive(target);
        (target->*handler_)(std::forward<Param>(arg));
        return Outcome::Called;
    }

private:
    engine::WeakRef<engine::Ref> target_;
    engine::RefPtr<engine::Ref> kept_;
    typename Method::Stored handler_ = nullptr;
};

// The common form: a member function taking a pointer (the sender).
template <class Arg>
using Callback = MemberCallback<Arg*>;

}  // namespace common
