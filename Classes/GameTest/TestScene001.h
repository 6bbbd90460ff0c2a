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
    using SEL_IntegerHandler = void (engine::Ref::*)(int);
    using SEL_BoolHandler = void (engine::Ref::*)(bool);

    static constexpr const char* kClassName = "TestScene001";

    // "mAnimationManager" takes the timeline manager a layout keeps as its root's user object.
    static std::span<const common::MemberBinding<TestScene001>> layoutMembers();
    static std::span<const common::MenuHandlerBinding<TestScene001>> layoutMenuHandlers();
    static std::span<const common::CallFuncBinding<TestScene001>> layoutCallFuncs();
    static const common::LayoutLogLines& layoutLogLines();
    void completedAnimationSequenceNamed(const char* name) override;

    void setCallBackMenu(engine::Ref* target, engine::SEL_MenuHandler handler) { menu_ = {target, handler}; }
    void setCallBackAnime(engine::Ref* target, engine::SEL_CallFuncN handler) { anime_ = {target, handler}; }
    void setCallBackInteger(engine::Ref* target, SEL_IntegerHandler handler) { integer_ = {target, handler}; }
    void setCallBackBool(engine::Ref* target, SEL_BoolHandler handler) { bool_ = {target, handler}; }
    void setCallBackEvent(engine::Ref* target, engine::SEL_ControlHandler handler) { event_ = {target, handler}; }

    void __menuCallback(engine::Ref* sender);
    void __animeCallBack(engine::Node* node);
    void __integerCallback(int value);
    void __boolCallBack(bool value);
    void __controlEventCallback(engine::Ref* sender, engine::ControlEvent event);

private:
    static bool bindTimelineManager(TestScene001& scene, engine::Node* node, const char* name);

    // A target (held weakly: a freed one counts as unset) and its member function.
    template <class Handler>
    struct Slot {
        engine::WeakRef<engine::Ref> target;
        Handler handler = nullptr;
        template <class... Args>
        bool call(Args... args) const {
            engine::RefPtr<engine::Ref> alive(target.get());
            if (!alive || !handler) return false;
            (alive.get()->*handler)(args...);
            return true;
        }
    };

    Slot<engine::SEL_MenuHandler> menu_;
    Slot<engine::SEL_CallFuncN> anime_;
    Slot<SEL_IntegerHandler> integer_;
    Slot<SEL_BoolHandler> bool_;
    Slot<engine::SEL_ControlHandler> event_;
};

}  // namespace Test
