/*
 * Declares the node together with the slots that store its handlers. Each setter fills one slot
 * with a target and a member function, and the matching callback calls through that slot. Setting
 * a slot again replaces its handler, and one with no target or no function makes the callback log
 * instead.
 */
#pragma once
// A developer's layout node that forwards its layout callbacks to handlers set by hand, for
// trying out layout callbacks. It has no creation function or loader of its own.
#include "engine/base/Ref.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Selectors.h"
#include "engine/ui/UiSelectors.h"

namespace Test {

class TestScene001 : public engine::Node,
                     public engine::SelectorResolver,
                     public engine::MemberAssigner,
                     public engine::NodeLoadedListener,
                     public engine::TimelineDelegate {
public:
    using SEL_IntegerHandler = void (engine::Ref::*)(int);
    using SEL_BoolHandler = void (engine::Ref::*)(bool);

    ~TestScene001() override;
    bool init() override;

    engine::SEL_MenuHandler onResolveMenuSelector(engine::Ref* target, const char* selectorName) override;
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref* target, const char* selectorName) override;
    engine::SEL_CallFuncN onResolveCallFuncSelector(engine::Ref* target, const char* selectorName) override;
    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void completedAnimationSequenceNamed(const char* name) override;

    void setAnimationManager(engine::TimelineManager* manager);
    engine::TimelineManager* getAnimationManager() const { return animationManager_.get(); }

    // Handlers are typed as members of Ref, so a subclass method has to be cast to fit. The target
    // must really be of that subclass, because the call does not check it.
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
    // A target (held weakly: a freed one counts as unset) and its member function.
    template <class Handler>
    struct Slot {
        // Holding the target weakly means a slot does not keep it alive, so whoever sets a handler
        // must own the target.
        engine::WeakRef<engine::Ref> target;
        Handler handler = nullptr;
        template <class... Args>
        bool call(Args... args) const {
            // The strong reference lasts for the whole call, so the target survives even if the
            // handler releases the last other reference to it.
            engine::RefPtr<engine::Ref> alive(target.get());
            // False tells the callback that nothing ran, and it then logs the missing handler.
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
    // A strong reference: the manager lives at least as long as this node holds it.
    engine::RefPtr<engine::TimelineManager> animationManager_;
};

}  // namespace Test
