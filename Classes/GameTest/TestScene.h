#pragma once
// A developer's scene with text menus for trying out the story list and music. Nothing in the
// game opens it; the desktop runner's --test-scene starts on it.
#include "engine/base/Ref.h"
#include "engine/events/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/UiSelectors.h"

namespace engine {
class Event;
class Scene;
}  // namespace engine

namespace Test {

class TestScene : public engine::Layer {
public:
    static constexpr int kSceneTag = 1;
    static constexpr int kDialogContainerTag = 88;
    static constexpr int kDialogContainerZOrder = 10001;
    static constexpr int kStoryTag = 10;

    static engine::Scene* createScene();
    static TestScene* create();

    ~TestScene() override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Only touches below the top 100 points count; none of these is bound to a listener.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    void __testMenu(engine::Ref* sender);
    void __moveLayer(engine::Touch* touch);
    void __callBackBack(engine::Ref* sender, engine::ControlEvent event);
    void __callBackItems(int tag);
    void __callBackAnime(engine::Ref* sender);
    void __callBackGimmick(bool on);
    void __callBackLeft(engine::Ref* sender);
    void __callBackRight(engine::Ref* sender);
    void __itemTouchHeader(engine::Ref* sender);
    void __itemPopupHeader(engine::Node* node);
    void __itemTouchHome(engine::Ref* sender);
    void __onEnterFinish(engine::Ref* sender);
    void __MenuCallback(engine::Ref* sender);
    void __metapsCallBack(engine::Ref* sender);
    void __AnimeCallBack(engine::Node* node);

    engine::LayerColor* getBackdrop() const { return backdrop_; }
    bool isDragging() const { return dragging_; }

private:
    bool counts(const engine::Touch* touch) const;
    void logPosition() const;

    engine::LayerColor* backdrop_ = nullptr;  // a child
    engine::Node* container_ = nullptr;       // a child
    bool dragging_ = false;
    bool backEnabled_ = true;
    engine::Vec2 touchPosition_;
};

}  // namespace Test
