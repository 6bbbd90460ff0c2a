#pragma once
// The loading scene's layer, read from "ccbItems/Loading.ccbi". Its layout plays
// "Default Timeline" by itself; when that completes the game goes to the opening on a first
// play and to the main screen otherwise. A touch on it does nothing.
#include <span>

#include "Common/LayoutOwner.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class Loading : public common::LayoutOwner<Loading, engine::Layer>, public engine::TimelineDelegate {
public:
    static constexpr const char* kClassName = "Loading";

    // A plain scene whose only child is the layer read from the layout file.
    static engine::Scene* createScene();

    static const common::LayoutLogLines& layoutLogLines();
    static std::span<const char* const> unloadedSheets();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    void completedAnimationSequenceNamed(const char* name) override;
};
