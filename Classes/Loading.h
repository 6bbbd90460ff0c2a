#pragma once
// The loading scene's layer, read from "ccbItems/Loading.ccbi". Its layout plays
// "Default Timeline" by itself; when that completes the game goes to the opening on a first
// play and to the main screen otherwise. A touch on it does nothing.
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class Loading : public engine::Layer,
                public engine::SelectorResolver,
                public engine::MemberAssigner,
                public engine::NodeLoadedListener,
                public engine::TimelineDelegate {
public:
    ENGINE_CREATE_FUNC(Loading)
    // A plain scene whose only child is the layer read from the layout file.
    static engine::Scene* createScene();

    ~Loading() override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    engine::SEL_MenuHandler onResolveMenuSelector(engine::Ref* target, const char* selectorName) override;
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref* target, const char* selectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;

    // Keeps (retains) the layout's timeline manager and becomes its delegate.
    void setAnimationManager(engine::TimelineManager* manager);
    engine::TimelineManager* getAnimationManager() const { return mAnimationManager; }

private:
    engine::TimelineManager* mAnimationManager = nullptr;
};
