#pragma once
// The base of the conversation player: a transparent colour layer of a given size whose
// top-left corner sits at a given point measured from the window's top-left corner (y
// downwards). Its swallowing touch listener is served in drawing order, like a dialog's,
// and claims every touch that reaches it; the priority given to init only reaches the log.
//
// The owner sets open, close and touch-began callbacks (a target and a member function
// taking the popup; the target is held weakly unless asked otherwise, see Callback.h).
// show() calls the open callback; hide() calls the close callback and then removes the
// popup, which frees it.
#include "Common/Callback.h"
#include "engine/base/Ref.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

namespace common {

class PopupBase : public engine::LayerColor {
public:
    using PopupCallback = Callback<engine::Node>;

    // Logs "PopupBase::create" and builds a popup with init(priority, width, height, x, y).
    static PopupBase* create(int priority, float width, float height, float x, float y);
    ~PopupBase() override;

    using engine::LayerColor::init;
    // Window-sized, top-left at the window's top-left.
    virtual bool init(int priority);
    virtual bool init(int priority, float width, float height);
    virtual bool init(int priority, float width, float height, float x, float y);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Claims every touch; calls the touch-began callback (when set) and touchBegan(true).
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    // Calls touchEnded(true).
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // Hooks for subclasses, called with true on every touch began and ended.
    virtual void touchBegan(bool began);
    virtual void touchEnded(bool ended);

    // Calls the open callback.
    virtual void show();
    // Calls the close callback, then removes the popup from its parent with cleanup. This
    // normally frees the popup, so it must be the caller's last use of it.
    virtual void hide();

    // Each replaces any earlier pair. The target is not retained, unless `hold` is
    // Hold::Strong: then the popup keeps it until the popup leaves the stage, so a hidden
    // dialog's member still ends the conversation that the dialog started.
    template <class Target, class Owner>
    requires engine::RunsMethodsOf<Target, Owner>
    void setCallBackHandlerOpen(Target* target, void (Owner::*handler)(engine::Node*), Hold hold = Hold::Weak) {
        open_ = PopupCallback(target, handler, hold);
    }
    template <class Target, class Owner>
    requires engine::RunsMethodsOf<Target, Owner>
    void setCallBackHandlerClose(Target* target, void (Owner::*handler)(engine::Node*), Hold hold = Hold::Weak) {
        close_ = PopupCallback(target, handler, hold);
    }
    template <class Target, class Owner>
    requires engine::RunsMethodsOf<Target, Owner>
    void setCallBackHandlerBegan(Target* target, void (Owner::*handler)(engine::Node*), Hold hold = Hold::Weak) {
        began_ = PopupCallback(target, handler, hold);
    }

    engine::EventListenerTouchOneByOne* getTouchListener() const { return touchListener_.get(); }

private:
    PopupCallback open_;
    PopupCallback close_;
    PopupCallback began_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};

}  // namespace common
