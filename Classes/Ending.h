#pragma once
// An ending: one of four animated layouts ("ccbItems/EndingA.ccbi" to "EndingD.ccbi") with its
// music and texts from "gameInfo/EndingList.plist", shown step by step, one step per touch taken
// after the previous timeline has completed. The touch after the last step ("fin") replaces the
// scene, without transition, by a new main screen, which opens the restart dialog when asked.
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class Event;
class Label;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

class Ending : public engine::Layer,
               public engine::SelectorResolver,
               public engine::MemberAssigner,
               public engine::NodeLoadedListener,
               public engine::TimelineDelegate {
public:
    static constexpr const char* kClassName = "Ending";
    static constexpr const char* kTextFile = "gameInfo/EndingList.plist";
    static constexpr int kTouchPriority = -127;
    // The step that always leaves: set when a game-clear timeline completes.
    static constexpr int kLeaveStep = 99;

    ENGINE_CREATE_FUNC(Ending)
    // `ending` is 1 to 4 (A to D); `showRestart` is handed to the main screen when the ending
    // is left, which then opens the restart dialog.
    static engine::Scene* createScene(int ending, bool showRestart);

    ~Ending() override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    engine::SEL_MenuHandler onResolveMenuSelector(engine::Ref* target, const char* selectorName) override;
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref* target, const char* selectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;

    // Keeps (retains) the layout's timeline manager and becomes its delegate.
    void setAnimationManager(engine::TimelineManager* manager);
    engine::TimelineManager* getAnimationManager() const { return mAnimationManager; }

    // Closes the touch gate and runs the named timeline.
    void runLayoutAnime(const char* name);
    // The entry of the array under `key` whose index is the current step goes to label 1
    // (`firstLabel`) or label 2.
    void setText(const std::string& key, bool firstLabel);

    // One step of each ending, or leaving after the last.
    void EndingA(int step);
    void EndingB(int step);
    void EndingC(int step);
    void EndingD(int step);

    int getStep() const { return mStep; }
    bool isTouchGateOpen() const { return mTouchGate; }
    int getEndingNumber() const { return mEndingNumber; }
    bool getBackFlag() const { return mBackFlag; }

private:
    engine::Label* mLabel1 = nullptr;
    engine::Label* mLabel2 = nullptr;
    int mStep = 0;
    bool mTouchGate = true;
    engine::EventListenerTouchOneByOne* mTouchListener = nullptr;
    bool mBackFlag = false;
    int mEndingNumber = 0;
    engine::TimelineManager* mAnimationManager = nullptr;
};
