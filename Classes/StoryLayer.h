#pragma once
// Common ground of the story scenes (the opening and the endings): a layer read from a layout
// whose timelines pace the story. A touch is taken only after the timeline started last has
// completed; each accepted touch moves the story on by one step. The touch listener has a
// fixed priority and does not swallow; it is live only while the layer is on the stage, so
// a touch that arrives before the scene has been swapped in moves nothing.
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Label;
class Touch;
}  // namespace engine

class StoryLayer : public engine::Layer,
                   public engine::SelectorResolver,
                   public engine::MemberAssigner,
                   public engine::NodeLoadedListener,
                   public engine::TimelineDelegate {
public:
    static constexpr int kTouchPriority = -127;
    static constexpr float kLabelLineHeight = 30.0f;
    static constexpr float kLabelWidth = 580.0f;

    ~StoryLayer() override;
    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    engine::SEL_MenuHandler onResolveMenuSelector(engine::Ref* target, const char* selectorName) override;
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref* target, const char* selectorName) override;
    // Any completed timeline opens the touch gate.
    void completedAnimationSequenceNamed(const char* name) override;

    // Keeps (retains) the layout's timeline manager and becomes its delegate.
    void setAnimationManager(engine::TimelineManager* manager);
    engine::TimelineManager* getAnimationManager() const { return mAnimationManager; }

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

    // The layer of class T read from `layoutFile` with T's loader under `loaderName`, with
    // the reader's timelines; a bare layer (no timelines) when the layout is missing or
    // gives another class, so the story can still be walked through.
    template <class T, class Loader>
    static T* readLayout(const char* loaderName, const char* layoutFile) {
        engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
        library->registerNodeLoader(loaderName, Loader::loader());
        engine::LayoutReader* reader = engine::LayoutReader::create(library);
        auto* layer = dynamic_cast<T*>(reader->readNodeGraphFromFile(layoutFile));
        if (!layer) {
            engine::log("%s: \"%s\" gave no %s layer; going on without its layout", loaderName, layoutFile, loaderName);
            return T::create();
        }
        layer->setAnimationManager(reader->getAnimationManager());
        return layer;
    }

private:
    void removeTouchListener();

    const char* mClassName;
    bool mTouchGate = true;
    engine::EventListenerTouchOneByOne* mTouchListener = nullptr;
    bool mListenerRegistered = false;
    engine::TimelineManager* mAnimationManager = nullptr;
};
