#pragma once
// An ending: one of four animated layouts ("ccbItems/EndingA.ccbi" to "EndingD.ccbi") with its
// music and texts from "gameInfo/EndingList.plist", shown step by step, one step per touch taken
// after the previous timeline has completed. The touch after the last step ("fin") replaces the
// scene, without transition, by a new main screen, which opens the restart dialog when asked.
#include <span>
#include <string>

#include "StoryLayer.h"
#include "engine/render/Label.h"
#include "engine/scene/Scene.h"

class Ending : public common::LayoutOwner<Ending, StoryLayer> {
public:
    static constexpr const char* kClassName = "Ending";
    static constexpr const char* kTextFile = "gameInfo/EndingList.plist";
    // The step that always leaves: set when a game-clear timeline completes.
    static constexpr int kLeaveStep = 99;

    // `ending` is 1 to 4 (A to D); `showRestart` is handed to the main screen when the ending
    // is left, which then opens the restart dialog.
    static engine::Scene* createScene(int ending, bool showRestart);

    Ending() : LayoutOwner(kClassName) {}
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // A listed member of the wrong kind still counts as bound.
    static constexpr bool kWrongKindCountsAsBound = true;
    static std::span<const common::MemberBinding<Ending>> layoutMembers();
    static const common::LayoutLogLines& layoutLogLines();
    void completedAnimationSequenceNamed(const char* name) override;

    // The entry of the array under `key` whose index is the current step goes to label 1
    // (`firstLabel`) or label 2.
    void setText(const std::string& key, bool firstLabel);

    // One step of each ending, or leaving after the last.
    void EndingA(int step);
    void EndingB(int step);
    void EndingC(int step);
    void EndingD(int step);

    int getStep() const { return mStep; }
    int getEndingNumber() const { return mEndingNumber; }
    bool getBackFlag() const { return mBackFlag; }
    engine::Label* getLabel1() const { return mLabel1.get(); }
    engine::Label* getLabel2() const { return mLabel2.get(); }

protected:
    void advance() override;

private:
    void runStep(int ending, int step);
    void leave();

    engine::RefPtr<engine::Label> mLabel1;
    engine::RefPtr<engine::Label> mLabel2;
    int mStep = 0;
    bool mBackFlag = false;
    int mEndingNumber = 0;
};
