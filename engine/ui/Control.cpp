/*
 * Turns the touches passed on by the node listener into control events and hands each to the
 * bindings whose mask contains it. The onTouch methods keep tracking_ and lastInside_ up to date,
 * and endTracking closes a touch with one final event. Handlers may change or release nearly
 * anything, so state is updated before events go out and checked again afterwards. The listener is
 * attached only between onEnter and onExit.
 */
#include "engine/ui/Control.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/events/Touch.h"

namespace engine {

// Matches exactly one event value; a mask combining several gives "".
const char* controlEventName(Control::EventType event) {
    static constexpr std::pair<ControlEvent, const char*> kNames[] = {
        {ControlEvent::TOUCH_DOWN, "TOUCH_DOWN"},
        {ControlEvent::DRAG_INSIDE, "DRAG_INSIDE"},
        {ControlEvent::DRAG_OUTSIDE, "DRAG_OUTSIDE"},
        {ControlEvent::DRAG_ENTER, "DRAG_ENTER"},
        {ControlEvent::DRAG_EXIT, "DRAG_EXIT"},
        {ControlEvent::TOUCH_UP_INSIDE, "TOUCH_UP_INSIDE"},
        {ControlEvent::TOUCH_UP_OUTSIDE, "TOUCH_UP_OUTSIDE"},
        {ControlEvent::TOUCH_CANCEL, "TOUCH_CANCEL"},
        {ControlEvent::VALUE_CHANGED, "VALUE_CHANGED"},
    };
    for (const auto& [value, name] : kNames)
        if (value == event) return name;
    return "";
}

Control* Control::create() { return createAutoreleased<Control>(); }

bool Control::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // A tint or fade of the control reaches its pictures and title.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

Control::~Control() = default;

void Control::addTargetWithActionForControlEvents(const ControlMethod& action, EventType events) {
    if (!action.isSet()) {
        log("Control: a selector binding needs a target and a selector; ignored");
        return;
    }
    // The lambda holds its own copy of the action, while the target is passed separately as the
    // key for removal and the liveness check.
    addTargetWithActionForControlEvents(
        action.target(), [action](Ref* sender, EventType event) { action.call(sender, event); }, events);
}

void Control::addTargetWithActionForControlEvents(Ref* target, Handler handler, EventType events) {
    if (!handler) {
        log("Control: empty handler; ignored");
        return;
    }
    // hasTarget is stored because an expired weak reference and a target that was null from the
    // start both read as null; only the first must silence the handler.
    bindings_.push_back({static_cast<uint32_t>(events), WeakRef<Ref>(target), target != nullptr, std::move(handler)});
}

// Clears bits rather than whole bindings: one bound with mask 3 and removed for mask 1 still
// answers to 2. A binding is erased once its mask reaches 0.
void Control::removeTargetWithActionForControlEvents(Ref* target, EventType events) {
    const auto mask = static_cast<uint32_t>(events);
    for (Binding& b : bindings_) {
        if (!target || b.target.get() == target) b.events &= ~mask;
    }
    std::erase_if(bindings_, [](const Binding& b) { return b.events == 0; });
}

std::size_t Control::handlerCount(EventType event) const {
    std::size_t n = 0;
    for (const Binding& b : bindings_) n += (b.events & static_cast<uint32_t>(event)) ? 1 : 0;
    return n;
}

// Walks the bits from 1 to 256, so mask 5 sends event 1 and then event 4. Matches are gathered
// anew for each bit: a binding added by a handler misses the current event but can receive a later
// one in the same mask.
void Control::sendActionsForControlEvents(EventType events) {
    RefPtr<Control> self(this);
    // The stage check applies only if the control was running at the start, so events sent to a
    // control off the stage still reach their handlers.
    const bool startedOnStage = isRunning();
    for (uint32_t bit = 1; bit <= static_cast<uint32_t>(ALL_EVENTS); bit <<= 1) {
        if (!(static_cast<uint32_t>(events) & bit)) continue;
        // A copy: handlers may bind, unbind or free things.
        std::vector<Binding> matching;
        for (const Binding& b : bindings_)
            if (b.events & bit) matching.push_back(b);
        for (const Binding& b : matching) {
            if (startedOnStage && !isRunning()) return;  // the handler before took it off the stage
            RefPtr<Ref> keepTarget(b.target.get());
            if (b.hasTarget && !keepTarget) continue;  // target already gone
            b.handler(this, static_cast<EventType>(bit));
        }
    }
}

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    needsLayout();
}

void Control::setSelected(bool selected) {
    selected_ = selected;
    needsLayout();
}

void Control::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    needsLayout();
}

// Disabled outranks highlighted, which outranks selected; the flags are independent, so a selected
// control shows SELECTED again once its highlight ends.
Control::State Control::getState() const {
    if (!enabled_) return State::DISABLED;
    if (highlighted_) return State::HIGHLIGHTED;
    if (selected_) return State::SELECTED;
    return State::NORMAL;
}

bool Control::hasVisibleParents() const {
    for (const Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    return true;
}

// The touch is converted to the control's own space, so the test is a plain rectangle from the
// origin to the content size, whatever the node's position or scale.
bool Control::isTouchInside(Touch* touch) const {
    if (!touch) return false;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    const Size& size = getContentSize();
    return Rect(0.0f, 0.0f, size.width, size.height).containsPoint(local);
}

bool Control::canTakeTouches() const { return enabled_ && isVisible() && hasVisibleParents() && isRunning(); }

// A second touch is refused while one is followed. Tracking is set before TOUCH_DOWN, so a handler
// that removes the control lets onExit clear it.
bool Control::onTouchBegan(Touch* touch, Event*) {
    if (tracking_ || !canTakeTouches() || !isTouchInside(touch)) return false;
    tracking_ = true;
    lastInside_ = true;
    setHighlighted(true);
    sendActionsForControlEvents(EventType::TOUCH_DOWN);
    return true;
}

void Control::onTouchMoved(Touch* touch, Event*) {
    if (!tracking_) return;
    if (!canTakeTouches()) {
        endTracking(EventType::TOUCH_CANCEL);
        return;
    }
    const bool inside = isTouchInside(touch);
    // Keeps the control alive past the first dispatch, since tracking_ is read after handlers have
    // run.
    RefPtr<Control> self(this);
    if (inside != lastInside_) {
        lastInside_ = inside;
        setHighlighted(inside);
        sendActionsForControlEvents(inside ? EventType::DRAG_ENTER : EventType::DRAG_EXIT);
        // A crossing handler may have ended the touch, for instance by taking the control off the
        // stage; the drag event is then skipped.
        if (!tracking_) return;
    }
    sendActionsForControlEvents(inside ? EventType::DRAG_INSIDE : EventType::DRAG_OUTSIDE);
}

void Control::onTouchEnded(Touch* touch, Event*) {
    if (!tracking_) return;
    if (!canTakeTouches()) {
        endTracking(EventType::TOUCH_CANCEL);
        return;
    }
    endTracking(isTouchInside(touch) ? EventType::TOUCH_UP_INSIDE : EventType::TOUCH_UP_OUTSIDE);
}

void Control::onTouchCancelled(Touch*, Event*) {
    if (tracking_) endTracking(EventType::TOUCH_CANCEL);
}

// Sending comes last: handlers already see the touch as finished, and no member is used after they
// return.
void Control::endTracking(EventType event) {
    tracking_ = false;
    lastInside_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(event);
}

void Control::onEnter() {
    Node::onEnter();
    touchListener_.attach(this, true);
}

void Control::onExit() {
    touchListener_.detach();
    // A touch in progress is dropped quietly: the control is no longer on the stage.
    if (tracking_) {
        // Clears the flags directly because endTracking would call handlers.
        tracking_ = false;
        setHighlighted(false);
    }
    Node::onExit();
}

}  // namespace engine
