/*
 * Declares a node that owns references to its named part sprites and to the manager of its
 * timelines. The parts arrive one at a time through onAssignMember, so the getters are useful only
 * after the layout has been read. The manager comes in separately through setAnimationManager,
 * which links both ways: the node keeps the manager, and the manager reports to the node.
 */
#pragma once
// The layout node of one talk character ("charaNode01" … "charaNode05"): its direct children
// are the part pictures that the character dresses, shades and fades.
#include "engine/base/Ref.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Selectors.h"
#include "engine/scene/Sprite.h"

class LayoutCharacter : public engine::Node,
                        public engine::SelectorResolver,
                        public engine::MemberAssigner,
                        public engine::TimelineDelegate {
public:
    ENGINE_CREATE_FUNC(LayoutCharacter)
    bool init() override;
    ~LayoutCharacter() override;

    engine::SEL_MenuHandler onResolveMenuSelector(engine::Ref* target, const char* selectorName) override;
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref* target, const char* selectorName) override;
    engine::SEL_CallFuncN onResolveCallFuncSelector(engine::Ref* target, const char* selectorName) override;
    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    void completedAnimationSequenceNamed(const char* name) override;

    // Kept for the timelines' end; no timeline end calls it.
    void setCallBackHandler(engine::Ref* target, engine::SEL_CallFuncO handler);
    // Keeps the manager and becomes its delegate.
    void setAnimationManager(engine::TimelineManager* manager);
    engine::TimelineManager* getAnimationManager() const { return animationManager_.get(); }

    // The part getters return null for a part that was never bound, so check before use. The
    // pointer is borrowed; the node keeps its own reference.
    engine::Sprite* getBody() const { return body_.get(); }
    engine::Sprite* getMe() const { return me_.get(); }
    engine::Sprite* getMayu() const { return mayu_.get(); }
    engine::Sprite* getKuchi() const { return kuchi_.get(); }
    engine::Sprite* getEtc01() const { return etc01_.get(); }
    engine::Sprite* getEtc02() const { return etc02_.get(); }
    engine::Sprite* getEtc03() const { return etc03_.get(); }

private:
    engine::RefPtr<engine::Sprite> body_;
    engine::RefPtr<engine::Sprite> me_;
    engine::RefPtr<engine::Sprite> mayu_;
    engine::RefPtr<engine::Sprite> kuchi_;
    engine::RefPtr<engine::Sprite> etc01_;
    engine::RefPtr<engine::Sprite> etc02_;
    engine::RefPtr<engine::Sprite> etc03_;
    // Held strongly so that the destructor can still reach the manager and take this node off as
    // its delegate.
    engine::RefPtr<engine::TimelineManager> animationManager_;
    // Weak, so storing a callback does not keep its target alive. setCallBackHandler replaces
    // target and handler together.
    engine::WeakRef<engine::Ref> callbackTarget_;
    engine::SEL_CallFuncO callbackHandler_ = nullptr;
};
