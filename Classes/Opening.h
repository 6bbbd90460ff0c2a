#pragma once
// The opening: the prologue in eight pages of "text/Opening.plist" over the timelines of
// "ccbItems/Opening.ccbi", with its own music and without the advertising banner. Each page
// follows a touch taken after the previous page's timeline completed; the touch after the
// last page fades through black (2 s) into a new main screen.
#include <span>

#include "StoryLayer.h"
#include "engine/render/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

class Opening : public common::LayoutOwner<Opening, StoryLayer> {
public:
    static constexpr const char* kClassName = "Opening";
    static constexpr const char* kLayoutFile = "ccbItems/Opening.ccbi";
    static constexpr const char* kTextFile = "text/Opening.plist";
    static constexpr const char* kSheetFile = "ccbResources/Opening/Opening.plist";
    static constexpr const char* kMusic = "Sounds/bgm_op.mp3";
    static constexpr int kPageCount = 8;
    static constexpr float kFadeSeconds = 2.0f;

    // The replay (from the story list): the main screen afterwards plays no first talk.
    static engine::Scene* createScene();
    // `toMainGame`: the main screen afterwards plays the first tutorial conversation.
    static engine::Scene* createScene(bool toMainGame);

    Opening() : LayoutOwner(kClassName) {}
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // A listed member of the wrong kind still counts as bound.
    static constexpr bool kWrongKindCountsAsBound = true;
    static std::span<const common::MemberBinding<Opening>> layoutMembers();
    static const common::LayoutLogLines& layoutLogLines();
    static std::span<const char* const> unloadedSheets();

    // The current page's text goes to label 1 (`firstLabel`) or label 2.
    void setText(bool firstLabel);
    // Children of "sprites" with this tag get `visible`, the others the opposite.
    void setSpriteVisible(int tag, bool visible);

    int getPage() const { return mPage; }
    bool getIntroFlag() const { return mIntroFlag; }
    engine::Label* getLabel1() const { return mLabel1.get(); }
    engine::Label* getLabel2() const { return mLabel2.get(); }

protected:
    void advance() override;

private:
    static engine::Scene* makeScene(bool introFlag);

    engine::RefPtr<engine::Node> mSprites;
    engine::RefPtr<engine::LayerColor> mWhiteLayer;
    engine::RefPtr<engine::Label> mLabel1;
    engine::RefPtr<engine::Label> mLabel2;
    int mPage = 0;
    bool mIntroFlag = false;
};
