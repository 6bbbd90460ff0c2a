/*
 * Scrolls content by moving one inner container node, into which the child methods are redirected.
 * Touches on the view itself and those reported by widgets through interceptTouchEvent() feed the
 * same three steps: beginTracking(), trackMove() and endTracking(). A drag past an edge is damped,
 * and on release update() eases the container back. Container positions run from minPosition() up
 * to zero on each axis, and the container is never made smaller than the view.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/events/Touch.h"

namespace engine::ui {
namespace {

// Past an edge the container follows the finger at half speed, at most `limit` beyond it.
float rubberBand(float position, float low, float high, float limit) {
    // With low -100, high 0 and limit 50, position 40 shows at 20, and 200 shows at 50, where the
    // limit holds it.
    if (position > high) return high + std::min((position - high) * 0.5f, limit);
    if (position < low) return low - std::min((low - position) * 0.5f, limit);
    return position;
}

// The finger position that rubberBand shows at `shown`.
float fingerFor(float shown, float low, float high) {
    // Undoes the halving: shown 20 gives 40 again. At the limit it gives the nearest finger
    // position that reaches it, so 50 gives 100.
    if (shown > high) return high + (shown - high) * 2.0f;
    if (shown < low) return low - (low - shown) * 2.0f;
    return shown;
}

}  // namespace

ScrollView* ScrollView::create() { return createAutoreleased<ScrollView>(); }

bool ScrollView::init() {
    if (!Widget::init()) return false;
    container_ = Node::create();
    container_->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // The Node version is needed, as this class's addChild() would add the container to itself.
    Node::addChild(container_);
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    setTouchEnabled(true);
    return true;
}

// --- geometry ---

void ScrollView::setContentSize(const Size& viewSize) {
    // Both old heights are read before anything is resized, because keepTopAligned() needs them to
    // find the old gap at the top.
    const float oldView = getContentSize().height;
    const float oldInner = container_ ? container_->getContentSize().height : 0.0f;
    Widget::setContentSize(viewSize);
    // The container exists only once init() has made it; a size set earlier just applies to the
    // view.
    if (!container_) return;
    const Size inner = container_->getContentSize();
    // The container grows with the view but does not shrink with it.
    container_->setContentSize(Size(std::max(inner.width, viewSize.width), std::max(inner.height, viewSize.height)));
    keepTopAligned(oldView, oldInner);
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    const float oldInner = container_->getContentSize().height;
    container_->setContentSize(Size(std::max(size.width, view.width), std::max(size.height, view.height)));
    keepTopAligned(view.height, oldInner);
}

void ScrollView::keepTopAligned(float oldViewHeight, float oldInnerHeight) {
    // The container's top edge stays where it was relative to the view's top.
    const float topGap = (container_->getPositionY() + oldInnerHeight) - oldViewHeight;
    // With a view 100 high and a container 300 high at y -200, the gap is 0. If the container
    // grows to 400, the new y is 100 + 0 - 400 = -300, so the top is still in view.
    const float newY = getContentSize().height + topGap - container_->getContentSize().height;
    container_->setPosition(clampToEdges(Vec2(container_->getPositionX(), newY)));
}

const Size& ScrollView::getInnerContainerSize() const { return container_->getContentSize(); }

// Not clamped, unlike the resizing methods: a position past an edge is taken as given.
void ScrollView::setInnerContainerPosition(const Vec2& position) { container_->setPosition(position); }

const Vec2& ScrollView::getInnerContainerPosition() const { return container_->getPosition(); }

// The container hangs from its bottom left corner, so its top is in view at the lowest y: -200 for
// a view of 100 and a container of 300.
void ScrollView::jumpToTop() { container_->setPositionY(minPosition().y); }

void ScrollView::jumpToBottom() { container_->setPositionY(0.0f); }

Vec2 ScrollView::minPosition() const {
    const Size& view = getContentSize();
    const Size& inner = container_->getContentSize();
    // Capping at zero keeps the low bound from passing the high one, which std::clamp requires.
    return Vec2(std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::clampToEdges(const Vec2& position) const {
    const Vec2 low = minPosition();
    return Vec2(std::clamp(position.x, low.x, 0.0f), std::clamp(position.y, low.y, 0.0f));
}

// --- children go into the container ---

void ScrollView::addChild(Node* child) { container_->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { container_->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) { container_->addChild(child, localZOrder, tag); }
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    container_->addChild(child, localZOrder, name);
}
const std::vector<Node*>& ScrollView::getChildren() const { return container_->getChildren(); }
std::size_t ScrollView::getChildrenCount() const { return container_->getChildrenCount(); }
Node* ScrollView::getChildByTag(int tag) const { return container_->getChildByTag(tag); }
Node* ScrollView::getChildByName(const std::string& name) const { return container_->getChildByName(name); }

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && child == container_) return;  // the container stays
    if (child && child->getParent() == container_) {
        container_->removeChild(child, cleanup);
    } else {
        // Reached for nodes that are not in the container, such as one attached directly to the
        // view.
        Widget::removeChild(child, cleanup);
    }
}

// Empties the container but leaves it in place, since the other methods use it without a null
// check.
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { container_->removeAllChildrenWithCleanup(cleanup); }

// --- dragging ---

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) return false;
    beginTracking(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Widget::onTouchMoved(touch, event);
    // Passing the view as sender tells trackMove() that there is no other widget to cancel.
    trackMove(this, touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Widget::onTouchEnded(touch, event);
    endTracking();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Widget::onTouchCancelled(touch, event);
    endTracking();
}

void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    switch (event) {
        case TouchEventType::BEGAN:
            beginTracking(touch);
            break;
        case TouchEventType::MOVED:
            trackMove(sender, touch);
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            endTracking();
            break;
    }
}

void ScrollView::beginTracking(Touch* touch) {
    tracking_ = true;
    dragging_ = false;
    // A touch stops a running bounce where it stands, possibly still past an edge; trackMove() or
    // endTracking() carries on from there.
    bouncing_ = false;
    unscheduleUpdate();
    // Points are kept in the view's own space, which does not shift as the container moves.
    startPoint_ = lastPoint_ = convertToNodeSpace(touch->getLocation());
}

void ScrollView::trackMove(Widget* sender, Touch* touch) {
    if (!tracking_ || !isEnabled()) return;
    const Vec2 at = convertToNodeSpace(touch->getLocation());
    if (!dragging_) {
        const Vec2 moved = at - startPoint_;
        // Only axes that can scroll count, so a sideways move over a vertical list does not start
        // a drag.
        const float along = std::max(scrollsX() ? std::fabs(moved.x) : 0.0f, scrollsY() ? std::fabs(moved.y) : 0.0f);
        if (along <= DRAG_THRESHOLD) return;
        dragging_ = true;
        const Vec2 shown = container_->getPosition();
        const Vec2 low = minPosition();
        // Starts from the finger position that matches what is shown, so a container caught past
        // an edge does not jump when the drag begins.
        unconstrained_ = Vec2(fingerFor(shown.x, low.x, 0.0f), fingerFor(shown.y, low.y, 0.0f));
        // Once the gesture is a drag, the widget it began on gives up its touch.
        if (sender && sender != this) sender->cancelTouch();
    }
    // Moves below the threshold leave lastPoint_ at the start point, so the first step of a drag
    // covers the whole distance since the touch began.
    const Vec2 delta = at - lastPoint_;
    lastPoint_ = at;
    moveContainerBy(Vec2(scrollsX() ? delta.x : 0.0f, scrollsY() ? delta.y : 0.0f));
}

void ScrollView::moveContainerBy(const Vec2& delta) {
    const Vec2 low = minPosition();
    const Size& view = getContentSize();
    unconstrained_ += delta;
    if (!bounce_) {
        // The overshoot is dropped, so when the finger turns back the container moves at once.
        unconstrained_ = clampToEdges(unconstrained_);
        container_->setPosition(unconstrained_);
        return;
    }
    // Here the undamped position keeps its overshoot. In a view 100 high the container stops 50
    // past the edge, which the finger reaches at 100.
    container_->setPosition(Vec2(rubberBand(unconstrained_.x, low.x, 0.0f, view.width / 2.0f),
                                 rubberBand(unconstrained_.y, low.y, 0.0f, view.height / 2.0f)));
}

void ScrollView::endTracking() {
    // A gesture may be reported as ended more than once; later calls must not restart the bounce.
    if (!tracking_) return;
    tracking_ = false;
    dragging_ = false;
    const Vec2 at = container_->getPosition();
    const Vec2 inside = clampToEdges(at);
    // Within the edges there is nothing to ease back, so no update is scheduled.
    if (inside == at) return;
    bouncing_ = true;
    bounceElapsed_ = 0.0f;
    bounceFrom_ = at;
    bounceTo_ = inside;
    scheduleUpdate();
}

void ScrollView::update(float dt) {
    if (!bouncing_) {
        unscheduleUpdate();
        return;
    }
    bounceElapsed_ += dt;
    // Capped at 1 so that a long frame lands exactly on the target. Halfway through, the eased
    // value is 1 - 0.125 = 0.875, so most of the way is covered early.
    const float t = std::min(1.0f, bounceElapsed_ / BOUNCE_SECONDS);
    const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);  // ease out
    container_->setPosition(bounceFrom_ + (bounceTo_ - bounceFrom_) * eased);
    if (t >= 1.0f) {
        bouncing_ = false;
        unscheduleUpdate();
    }
}

void ScrollView::onExit() {
    tracking_ = dragging_ = false;
    if (bouncing_) {
        bouncing_ = false;
        // A bounce cut short by leaving the stage is finished at once, so the container does not
        // stay partway.
        container_->setPosition(bounceTo_);
    }
    Widget::onExit();
}

}  // namespace engine::ui
