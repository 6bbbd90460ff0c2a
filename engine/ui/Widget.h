#pragma once
// The base of the code-made widgets (buttons, scroll views, edit boxes). A touch-enabled
// widget takes a touch that begins on it while it is enabled, visible along its ancestors,
// inside every clipping ancestor and under no disabled ancestor widget; it swallows the
// touch and reports BEGAN, MOVED, then ENDED when let go over it (CANCELED when let go
// elsewhere or when the system cancels). Each event is first shown to the ancestor widgets
// (interceptTouchEvent), so that a scroll view can take over a drag: the widget is then told
// CANCELED and hears nothing more of that touch.
#include <functional>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Selectors.h"
#include "engine/ui/NodeTouchListener.h"

namespace engine {
class Touch;
class Event;
}  // namespace engine

namespace engine::ui {

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    // Where a picture named by a widget comes from: a file, or a frame of the sprite-frame cache.
    enum class TextureResType { LOCAL, PLIST };

    using TouchCallback = std::function<void(Ref* sender, TouchEventType event)>;
    using TouchMethod = BoundMethod<Ref*, TouchEventType>;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    bool isHighlighted() const { return highlighted_; }

    void addTouchEventListener(const TouchCallback& callback);
    // The target is kept alive while its handler runs.
    template <class Target, class Owner>
    requires RunsMethodsOf<Target, Owner>
    void addTouchEventListener(Target* target, void (Owner::*selector)(Ref* sender, TouchEventType event)) {
        addTouchEventListener(TouchMethod(target, selector));
    }
    void addTouchEventListener(const TouchMethod& method);

    // Whether a world point lies on the widget (its content rectangle).
    virtual bool hitTest(const Vec2& worldPoint) const;
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    bool isAncestorsEnabled() const;
    // Clipping widgets (scroll views) only take and pass on touches inside themselves.
    virtual bool isClippingEnabled() const { return false; }
    // The nearest ancestor that is a widget, or null.
    Widget* getWidgetParent() const;

    // Shown each touch event of a descendant widget (the sender) before the sender acts.
    virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
    // Ends the touch in progress for this widget: it reports CANCELED and ignores the rest.
    void cancelTouch();

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void onEnter() override;
    void onExit() override;
    const char* getDescription() const override { return "ui::Widget"; }

protected:
    virtual void onPressStateChanged() {}
    // Each event the widget reports, before its touch listener hears it.
    virtual void onTouchEventReported(TouchEventType event) { (void)event; }
    void setHighlighted(bool highlighted);
    void propagateTouchEvent(TouchEventType event, Touch* touch);
    void report(TouchEventType event);

private:
    void registerListener();
    void unregisterListener();

    TouchCallback callback_;
    WeakRef<Ref> callbackTarget_;
    bool callbackHasTarget_ = false;
    NodeTouchListener touchListener_;
    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool cancelled_ = false;
};

}  // namespace engine::ui
