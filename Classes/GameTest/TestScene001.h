#pragma once
// A developer's layout node that forwards its layout callbacks to handlers set by hand, for
// trying out layout callbacks. It has no loader of its own.
#include <span>

#include "Common/LayoutOwner.h"
#include "engine/base/Ref.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/scene/Node.h"
#include "engine/scene/Selectors.h"
#include "engine/ui/UiSelectors.h"

namespace Test {

class TestScene001 : public common::LayoutOwner<TestScene001, engine::Node>, public engine::TimelineDelegate {
public:
    static constexpr const char* kClassName = "TestScene001";
    static constexpr const char* kMemberSource = "Classes/GameTest/TestScene001";
    // A member of the wrong kind is reported and still counts as bound.
    static constexpr bool kWrongKindCountsAsBound = true;

    // "mAnimationManager" takes the timeline manager of the node it names.
    static std::span<const common::MemberBinding<TestScene001>> layoutMembers();
    static std::span<const common::MenuHandlerBinding<TestScene001>> layoutMenuHandlers();
    static std::span<const common::CallFuncBinding<TestScene001>> layoutCallFuncs();
    static const common::LayoutLogLines& layoutLogLines();
    void completedAnimationSequenceNamed(const char* name) override;

    // Each takes a target and one of its methods (the pair is checked as the engine's are).
    template <class Target, class Owner>
    void setCallBackMenu(Target* target, void (Owner::*handler)(engine::Ref*)) {
        menu_.set({target, handler});
    }
    template <class Target, class Owner>
    void setCallBackAnime(Target* target, void (Owner::*handler)(engine::Node*)) {
        anime_.set({target, handler});
    }
    template <class Target, class Owner>
    void setCallBackInteger(Target* target, void (Owner::*handler)(int)) {
        integer_.set({target, handler});
    }
    template <class Target, class Owner>
    void setCallBackBool(Target* target, void (Owner::*handler)(bool)) {
        bool_.set({target, handler});
    }
    template <class Target, class Owner>
    void setCallBackEvent(Target* target, void (Owner::*handler)(engine::Ref*, engine::ControlEvent)) {
        event_.set({target, handler});
    }

    void __menuCallback(engine::Ref* sender);
    void __animeCallBack(engine::Node* node);
    void __integerCallback(int value);
    void __boolCallBack(bool value);
    void __controlEventCallback(engine::Ref* sender, engine::ControlEvent event);

private:
    // A target (held weakly: a freed one counts as unset) and its member function.
    template <class... Args>
    struct Slot {
        engine::WeakRef<engine::Ref> target;
        typename engine::BoundMethod<Args...>::Stored handler = nullptr;
        void set(const engine::BoundMethod<Args...>& method) {
            target.reset(method.target());
            handler = method.method();
        }
        bool call(Args... args) const {
            engine::RefPtr<engine::Ref> alive(target.get());
            if (!alive || !handler) return false;
            (alive.get()->*handler)(args...);
            return true;
        }
    };

    Slot<engine::Ref*> menu_;
    Slot<engine::Node*> anime_;
    Slot<int> integer_;
    Slot<bool> bool_;
    Slot<engine::Ref*, engine::ControlEvent> event_;
};

}  // namespace Test
