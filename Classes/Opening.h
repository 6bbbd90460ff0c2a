#pragma once
// The opening: the prologue in eight pages of "text/Opening.plist" over the timelines of
// "ccbItems/Opening.ccbi", with its own music and without the advertising banner. Each page
// follows a touch taken after the previous page's timeline completed; the touch after the
// last page fades through black (2 s) into a new main screen.
#include "StoryLayer.h"
#include "engine/scene/Scene.h"

namespace engine {
class Label;
class LayerColor;
}  // namespace engine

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
    ~Opening() override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    static const common::LayoutLogLines& layoutLogLines();
    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;

    // The current page's text goes to label 1 (`firstLabel`) or label 2.
    void setText(bool firstLabel);
    // Children of "sprites" with this tag get `visible`, the others the opposite.
    void setSpriteVisible(int tag, bool visible);

    int getPage() const { return mPage; }
    bool getIntroFlag() const { return mIntroFlag; }
    engine::Label* getLabel1() const { return mLabel1; }
    engine::Label* getLabel2() const { return mLabel2; }

protected:
    void advance() override;

private:
    static engine::Scene* makeScene(bool introFlag);

    engine::Node* mSprites = nullptr;
    engine::LayerColor* mWhiteLayer = nullptr;
    engine::Label* mLabel1 = nullptr;
    engine::Label* mLabel2 = nullptr;
    int mPage = 0;
    bool mIntroFlag = false;
};
