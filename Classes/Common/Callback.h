#pragma once
// A target and one of its member functions, stored now and called later with a sender.
//
// The target is held weakly: nothing here keeps it alive, and a callback whose target has
// been freed in the meantime is logged and skipped instead of calling into freed memory.
// Conversations and popups outlive the dialogs that start them, so this is what makes a
// dialog's member safe as their callback. During the call the target is retained, so the
// handler may remove (and thereby free) its own target.
//
//     common::Callback<engine::Node> onClose(this, &MainGame::talkClosed);
//     onClose.call(popup, "__callBackClose");  // "__callBackClose:: non _handler" when empty
#include <concepts>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace common {

template <class Arg>
class Callback {
public:
    // The engine's selector form (for example SEL_CallFuncN for Arg = engine::Node).
    using Handler = void (engine::Ref::*)(Arg*);

    enum class Outcome { Called, Empty, TargetFreed };

    Callback() = default;
    Callback(engine::Ref* target, Handler handler) { set(target, handler); }
    template <class Target>
    requires std::derived_from<Target, engine::Ref> Callback(Target* target, void (Target::*handler)(Arg*)) {
        set(target, static_cast<Handler>(handler));
    }

    // Replaces the pair; a null target or handler leaves the callback empty.
    void set(engine::Ref* target, Handler handler) {
        if (target && handler) {
            target_.reset(target);
            handler_ = handler;
        } else {
            reset();
        }
    }
    void reset() {
        target_.reset(nullptr);
        handler_ = nullptr;
    }

    // True once a pair was set, also after its target died.
    bool isSet() const { return handler_ != nullptr; }
    // True when calling would reach a live target.
    bool isCallable() const { return handler_ != nullptr && target_.get() != nullptr; }
    // The target while it lives, else null.
    engine::Ref* getTarget() const { return target_.get(); }

    // Calls the handler on the target with `sender`. `name` labels the log lines: an empty
    // callback logs "<name>:: non _handler", a freed target "<name>:: target was freed, call
    // skipped". A null name keeps the empty case silent (the freed case is always logged).
    Outcome call(Arg* sender, const char* name = nullptr) const {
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
        (target->*handler_)(sender);
        return Outcome::Called;
    }

private:
    engine::WeakRef<engine::Ref> target_;
    Handler handler_ = nullptr;
};

}  // namespace common
