#include "engine/ui/Widget.h"

#include "engine/base/Log.h"
#include "engine/events/Touch.h"

namespace engine::ui {

Widget* Widget::create() { return createAutoreleased<Widget>(); }

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

Widget::~Widget() = default;

// The hook runs even when the value is unchanged. Disabling does not stop a touch in progress, but
// onTouchEnded checks enabled_ and then reports CANCELED instead of ENDED.
void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    onPressStateChanged();
}

void Widget::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    // Outside a running scene only the flag is kept; onEnter attaches the listener later.
    if (!isRunning()) return;
    if (enabled) {
        registerListener();
    } else {
        unregisterListener();
    }
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    touchListener_.setSwallowTouches(swallow);
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    onPressStateChanged();
}

void Widget::addTouchEventListener(const TouchCallback& callback) {
    callback_ = callback;
    callbackTarget_.reset(nullptr);
    callbackHasTarget_ = false;
}

void Widget::addTouchEventListener(const TouchMethod& method) {
    if (!method.isSet()) {
        log("Widget::addTouchEventListener: a target and a selector are needed; ignored");
        return;
    }
    callback_ = [method](Ref* sender, TouchEventType event) { method.call(sender, event); };
    callbackTarget_.reset(method.target());
    callbackHasTarget_ = true;
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return Rect(0.0f, 0.0f, size.width, size.height).containsPoint(local);
}

Widget* Widget::getWidgetParent() const {
    for (Node* p = getParent(); p; p = p->getParent())
        if (auto* widget = dynamic_cast<Widget*>(p)) return widget;
    return nullptr;
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (const Widget* w = getWidgetParent(); w; w = w->getWidgetParent())
        if (w->isClippingEnabled() && !w->hitTest(worldPoint)) return false;
    return true;
}

bool Widget::isAncestorsEnabled() const {
    for (const Widget* w = getWidgetParent(); w; w = w->getWidgetParent())
        if (!w->isEnabled()) return false;
    return true;
}

// By default the event just climbs on, so a scroll view is reached through any number of plain
// widgets in between. An override that does not pass it on ends the climb. The parent is held
// because a handler may remove it from the tree.
void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    if (Widget* parent = getWidgetParent()) {
        RefPtr<Widget> keep(parent);
        parent->interceptTouchEvent(event, sender, touch);
    }
}

void Widget::propagateTouchEvent(TouchEventType event, Touch* touch) {
    if (Widget* parent = getWidgetParent()) {
        RefPtr<Widget> keep(parent);
        parent->interceptTouchEvent(event, this, touch);
    }
}

// Holds the widget and its target for the whole call, since a handler may release either.
void Widget::report(TouchEventType event) {
    RefPtr<Widget> self(this);
    onTouchEventReported(event);
    if (!callback_) return;
    RefPtr<Ref> keepTarget(callbackTarget_.get());
    // A null target alone is ambiguous: a plain callback never had one. The flag singles out a
    // target that has died, whose handler must not run.
    if (callbackHasTarget_ && !keepTarget) return;
    // Runs a copy, so a handler that installs another listener does not destroy the function being
    // executed.
    const TouchCallback callback = callback_;
    callback(this, event);
}

void Widget::cancelTouch() {
    if (!tracking_ || cancelled_) return;
    // Set before reporting, so a nested call returns at once. tracking_ stays true, which keeps
    // the later moves and the end flowing to the ancestors while this widget is silent.
    cancelled_ = true;
    setHighlighted(false);
    report(TouchEventType::CANCELED);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    // A second finger is refused while the first is still tracked.
    if (tracking_ || !touch) return false;
    const Vec2 at = touch->getLocation();
    if (!isRunning() || !enabled_ || !isVisibleInTree() || !isAncestorsEnabled() || !hitTest(at) ||
        !isClippingParentContainsPoint(at))
        return false;
    RefPtr<Widget> self(this);
    tracking_ = true;
    cancelled_ = false;
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    if (!cancelled_) report(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (!tracking_) return;
    RefPtr<Widget> self(this);
    if (!cancelled_) setHighlighted(hitTest(touch->getLocation()));
    propagateTouchEvent(TouchEventType::MOVED, touch);
    if (!cancelled_) report(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (!tracking_) return;
    RefPtr<Widget> self(this);
    // Cleared before the ancestors are told, so a cancelTouch made from there does nothing and the
    // final report below is still sent.
    tracking_ = false;
    propagateTouchEvent(TouchEventType::ENDED, touch);
    if (cancelled_) return;
    // Read before the highlight is cleared. It reflects the last move, not the release point: if
    // the last move was off the widget, highlighted_ is false and CANCELED is reported.
    const bool over = highlighted_ && enabled_ && isVisibleInTree();
    setHighlighted(false);
    report(over ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (!tracking_) return;
    RefPtr<Widget> self(this);
    tracking_ = false;
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    if (cancelled_) return;
    setHighlighted(false);
    report(TouchEventType::CANCELED);
}

void Widget::registerListener() { touchListener_.attach(this, swallowTouches_); }

void Widget::unregisterListener() {
    // When a listener was attached, a touch in progress is dropped without a CANCELED report.
    if (!touchListener_.detach()) return;
    tracking_ = false;
    cancelled_ = false;
    setHighlighted(false);
}

void Widget::onEnter() {
    Node::onEnter();
    if (touchEnabled_) registerListener();
}

void Widget::onExit() {
    unregisterListener();
    Node::onExit();
}

}  // namespace engine::ui
