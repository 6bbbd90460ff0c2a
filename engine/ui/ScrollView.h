#pragma once
// A clipping view onto a larger inner container that a drag moves. Children added to the
// scroll view go into the container, placed from the container's bottom-left; the container
// starts with its top edge at the top of the view.
//
// A drag that starts on a child widget belongs to the child until the finger has moved
// DRAG_THRESHOLD points along a scroll direction; then the scroll view takes it over and the
// child hears CANCELED instead of ENDED, so a drag never taps a child. A disabled scroll view
// takes no touch and nothing inside it reacts. Without bounce the container stops at its
// edges; with bounce it may be pulled past them (at half speed, up to half the view) and
// springs back over BOUNCE_SECONDS when let go. There is no inertia.
#include "engine/ui/Widget.h"

namespace engine::ui {

class ScrollView : public Widget {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    static constexpr float DRAG_THRESHOLD = 8.0f;
    static constexpr float BOUNCE_SECONDS = 0.3f;

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    // Kept for layouts and callers; the view has no inertia.
    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertia_; }
    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const override { return clipping_; }

    // The view size is the content size. The container is never smaller than the view; when
    // either changes, the container's top edge keeps its place in the view.
    void setContentSize(const Size& viewSize) override;
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    Node* getInnerContainer() const { return container_; }
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    void jumpToTop();
    void jumpToBottom();
    bool isDragging() const { return dragging_; }
    bool isBouncing() const { return bouncing_; }

    // Children go into the inner container.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const;
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void update(float dt) override;
    void onExit() override;
    const char* getDescription() const override { return "ui::ScrollView"; }

private:
    void beginTracking(Touch* touch);
    void trackMove(Widget* sender, Touch* touch);
    void endTracking();
    // The container's allowed positions: x in [min.x, 0], y in [min.y, 0].
    Vec2 minPosition() const;
    Vec2 clampToEdges(const Vec2& position) const;
    void moveContainerBy(const Vec2& delta);
    void keepTopAligned(float oldViewHeight, float oldInnerHeight);
    bool scrollsX() const { return direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH; }
    bool scrollsY() const { return direction_ == Direction::VERTICAL || direction_ == Direction::BOTH; }

    Node* container_ = nullptr;  // the one real child
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false;
    bool inertia_ = true;
    bool scrollBar_ = true;
    bool clipping_ = true;
    bool tracking_ = false;
    bool dragging_ = false;
    Vec2 startPoint_;
    Vec2 lastPoint_;
    Vec2 unconstrained_;  // where the container would be without edges
    bool bouncing_ = false;
    float bounceElapsed_ = 0.0f;
    Vec2 bounceFrom_;
    Vec2 bounceTo_;
};

}  // namespace engine::ui
