#pragma once
// Common ground of the story scenes (the opening and the endings): a layer read from a layout
// whose timelines pace the story. A touch is taken only after the timeline started last has
// completed; each accepted touch moves the story on by one step. The touch listener has a
// fixed priority and does not swallow; it is live only while the layer is on the stage, so
// a touch that arrives before the scene has been swapped in moves nothing.
//
// A story scene derives from common::LayoutOwner<itself, StoryLayer>, which keeps the
// timeline manager and answers the reader with storyLogLines().
#include <string>

#include "Common/LayoutOwner.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Label;
class Touch;
}  // namespace engine

class StoryLayer : public engine::Layer, public engine::TimelineDelegate {
public:
    static constexpr int kTouchPriority = -127;
    static constexpr float kLabelLineHeight = 30.0f;
    static constexpr float kLabelWidth = 580.0f;

    ~StoryLayer() override;
    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // Any completed timeline opens the touch gate.
    void completedAnimationSequenceNamed(const char* name) override;

    // The layout's timelines; the layout owner the scene derives from keeps them and its
    // getter overrides this one.
    virtual engine::TimelineManager* getAnimationManager() const = 0;

    // Closes the touch gate and runs the named timeline. A timeline the layout lacks would
    // never complete, so then the gate stays open and the story can still be moved on.
    void runLayoutAnime(const char* name);

    bool isTouchGateOpen() const { return mTouchGate; }

protected:
    // `className` names the scene in its log lines ("Opening::onTouchBegan").
    explicit StoryLayer(const char* className) : mClassName(className) {}
    // The layer's initialisation plus the touch listener (registered on entering).
    bool initStoryLayer();
    // An accepted touch has ended: move the story on.
    virtual void advance() = 0;
    void closeTouchGate() { mTouchGate = false; }
    const char* className() const { return mClassName; }

    // Line height, width, centred text and black colour; a missing label is skipped.
    static void formatLabel(engine::Label* label);
    // Shows `text` on `label`, logging when the layout gave no such label.
    void showText(engine::Label* label, const std::string& text) const;

    // The lines "<Class>::onAssignMember <name>", "<Class>::onResolveMenuSelector <name>",
    // "<Class>::onResolveControlSelector <name>" and "<Class>::onNodeLoaded".
    static common::LayoutLogLines storyLogLines(const char* className) {
        return common::LayoutLogLines::named(className);
    }

    // The layer of class T read from `layoutFile` with T's loader under `loaderName`, with
    // the reader's timelines; a bare layer (no timelines) when the layout is missing or
    // gives another class, so the story can still be walked through.
    template <class T, class Loader>
    static T* readStoryLayout(const char* loaderName, const char* layoutFile) {
        T* layer = T::readLayout(loaderName, Loader::loader(), layoutFile);
        if (layer) return layer;
        engine::log("%s: \"%s\" gave no %s layer; going on without its layout", loaderName, layoutFile, loaderName);
        return T::create();
    }

private:
    void removeTouchListener();

    const char* mClassName;
    bool mTouchGate = true;
    engine::RefPtr<engine::EventListenerTouchOneByOne> mTouchListener;
    bool mListenerRegistered = false;
};
