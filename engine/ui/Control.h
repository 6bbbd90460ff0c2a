#pragma once
// The base of touchable controls (buttons and the plain controls that layouts make). It
// follows one touch at a time and turns it into control events, each delivered to the
// handlers bound for it as (sender, event):
//   began inside                -> TOUCH_DOWN
//   moved                       -> DRAG_ENTER / DRAG_EXIT when crossing the edge, then
//                                  DRAG_INSIDE or DRAG_OUTSIDE
//   ended                       -> TOUCH_UP_INSIDE or TOUCH_UP_OUTSIDE
//   cancelled, or the control was disabled or hidden meanwhile -> TOUCH_CANCEL
// A control takes no touch while it is disabled or it or any ancestor is hidden; a touch it
// takes is swallowed. A handler may remove and free the control and its owner: the target
// and the control stay alive until the handler returns, and handlers still bound to the
// same event are not called once the control has left the stage.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/NodeTouchListener.h"
#include "engine/ui/UiSelectors.h"

namespace engine {

class Touch;
class Event;

class Control : public Node {
public:
    // The event bits are ControlEvent's (layouts store them as numbers: 1 TOUCH_DOWN .. 256
    // VALUE_CHANGED).
    using EventType = ControlEvent;
    static constexpr EventType ALL_EVENTS = static_cast<EventType>(0x1ff);

    enum class State { NORMAL = 1, HIGHLIGHTED = 2, DISABLED = 4, SELECTED = 8 };

    using Handler = std::function<void(Ref* sender, EventType event)>;

    static Control* create();
    bool init() override;
    ~Control() override;

    // Binds a handler to every event in the mask. The target (may be null) identifies the
    // binding for removal and is kept alive while its handler runs.
    template <class Target, class Owner>
    requires RunsMethodsOf<Target, Owner>
    void addTargetWithActionForControlEvents(Target* target, void (Owner::*action)(Ref* sender, EventType event),
                                             EventType events) {
        addTargetWithActionForControlEvents(ControlMethod(target, action), events);
    }
    void addTargetWithActionForControlEvents(const ControlMethod& action, EventType events);
    void addTargetWithActionForControlEvents(Ref* target, Handler handler, EventType events);
    // Removes the target's bindings for the events (all targets when null).
    void removeTargetWithActionForControlEvents(Ref* target, EventType events);
    // Calls the handlers of every event in the mask, event by event in bit order.
    void sendActionsForControlEvents(EventType events);
    std::size_t handlerCount(EventType event) const;

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    State getState() const;
    // Visible itself and along every ancestor.
    bool hasVisibleParents() const;
    bool isTouchInside(Touch* touch) const;
    // Whether a touch is being followed.
    bool isTracking() const { return tracking_; }

    // The touch rules above; subclasses extend them.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void onEnter() override;
    void onExit() override;
    const char* getDescription() const override { return "Control"; }

protected:
    // Called when the state changed (enabled, selected, highlighted).
    virtual void needsLayout() {}
    bool canTakeTouches() const;

private:
    struct Binding {
        uint32_t events;
        WeakRef<Ref> target;
        bool hasTarget;
        Handler handler;
    };
    void endTracking(EventType event);

    std::vector<Binding> bindings_;
    NodeTouchListener touchListener_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool lastInside_ = false;
};

// "TOUCH_DOWN", "DRAG_INSIDE", ... for one event; "" for anything else.
const char* controlEventName(Control::EventType event);

}  // namespace engine
