#pragma once
// The scene-tree node: geometry, colour, children, stage hooks, actions and schedules.
//
// Ownership: a parent retains each child while it is attached; removing a child releases
// it, which frees it when nothing else holds it. Code that runs inside a node's own
// callback may remove and free that node: the engine keeps it alive until the call returns.
//
// Stage hooks: onEnter runs when the node joins a running tree (a child added to a running
// parent enters inside addChild, and also gets onEnterTransitionDidFinish there when the
// parent's transition has finished); onExit when it leaves; cleanup stops the actions and
// schedules of the whole subtree. Overrides call the base version.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/NodeComponent.h"
#include "engine/scene/Selectors.h"
#include "engine/scene/Types.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class NodeVisitor;
class PhysicsBody;  // engine/physics; a NodeComponent
class Scene;
class Scheduler;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    Node();
    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- tree ---
    // Adds with the child's current z-order (and tag); a child that already has a parent is refused.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    // First child with the tag, in child order; null when none.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Children in drawing order: by z-order, equal z in order of arrival. Changes of z-order only
    // mark the order stale; it is restored with one sort when the children are next read.
    // A walk that may run code which changes the list marks itself (engine/scene/ChildWalk.h).
    const std::vector<Node*>& getChildren() const { return orderedChildren(); }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // The scene at the root of this node's tree, or null.
    Scene* getScene() const;

    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    // Changes the z-order of a child (same as child->setLocalZOrder).
    void reorderChild(Node* child, int localZOrder);

    // --- identity ---
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // A changed z-order also counts as a new arrival among equal z-orders.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setZOrder(int z) { setLocalZOrder(z); }
    // Any owned object the node keeps alive (layouts attach their data here).
    void setUserObject(Ref* obj);
    Ref* getUserObject() const { return userObject_.get(); }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // How a layout file named the node: its member and its handlers' names (null when it
    // named neither). Only tools read them, to find nodes by the layout's names.
    struct LayoutNames {
        std::string member;
        std::vector<std::string> handlers;
    };
    void setLayoutNames(LayoutNames names);
    const LayoutNames* getLayoutNames() const { return layoutNames_.get(); }

    // --- geometry ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void getPosition(float* x, float* y) const;
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    // The anchor in points (anchor × content size).
    Vec2 getAnchorPointInPoints() const;
    // When on, the node is placed by its bottom-left corner whatever its anchor (layers start so).
    virtual void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (ENGINE_ASSERT-logs when x and y differ, like the usual engines).
    float getScale() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // Node space → parent space.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    // Node space → world (design) space, through every ancestor.
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // --- visibility and colour ---
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // Visible itself and along every ancestor.
    bool isVisibleInTree() const;
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    // Own opacity × the parent's displayed opacity / 255 when the parent cascades, else own.
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    // Off by default: only a cascading node passes its displayed values to its children.
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Recomputes displayed values from the parent's and passes them on when cascading.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- stage ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops the actions and schedules of this node and all descendants.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    bool isEnterTransitionFinished() const { return transitionFinished_; }

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- schedules ---
    // `repeat` counts the runs after the first (repeat 2 = three runs); the first run comes
    // `delay` seconds later (or one interval later without a delay), then every `interval`.
    // Scheduling an already scheduled function only changes its interval.
    static constexpr unsigned REPEAT_FOREVER = 0xfffffffeU;
    // A member-function timer takes a method of a node class: one of this node's class (a
    // method of another node class writes the engine's assertion line and is not scheduled).
    template <class Owner>
    requires std::derived_from<Owner, Node>
    void schedule(void (Owner::*selector)(float)) { schedule(selector, 0.0f, REPEAT_FOREVER, 0.0f); }
    template <class Owner>
    requires std::derived_from<Owner, Node>
    void schedule(void (Owner::*selector)(float), float interval) {
        schedule(selector, interval, REPEAT_FOREVER, 0.0f);
    }
    template <class Owner>
    requires std::derived_from<Owner, Node>
    void schedule(void (Owner::*selector)(float), float interval, unsigned repeat, float delay) {
        scheduleMethod(ScheduleMethod(methodTarget<Owner>(), selector), interval, repeat, delay);
    }
    template <class Owner>
    requires std::derived_from<Owner, Node>
    void scheduleOnce(void (Owner::*selector)(float), float delay) { schedule(selector, 0.0f, 0, delay); }
    template <class Owner>
    requires std::derived_from<Owner, Node>
    void unschedule(void (Owner::*selector)(float)) {
        unscheduleMethod(ScheduleMethod(methodTarget<Owner>(), selector));
    }
    template <class Owner>
    requires std::derived_from<Owner, Node>
    bool isScheduled(void (Owner::*selector)(float)) const {
        return isMethodScheduled(ScheduleMethod(methodTarget<Owner>(), selector));
    }
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    void unscheduleAllSelectors() { unscheduleAllCallbacks(); }
    // update(dt) every frame while scheduled; lower priority runs first.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    // Pauses / resumes this node's actions and schedules (not the children's).
    virtual void pause();
    virtual void resume();

    // --- attachments ---
    // The physics body (defined by engine/physics); retained; follows the node's stage life.
    void setPhysicsBody(NodeComponent* body);
    template <class T = PhysicsBody>
    T* getPhysicsBody() const {
        return static_cast<T*>(physicsBody_.get());
    }

    // --- services ---
    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

    // --- drawing walk (see engine/render/NodeVisitor.h) ---
    // Visits this node and its subtree in drawing order.
    virtual void visit(NodeVisitor& visitor, const AffineTransform& parentToWorld);
    // Draws nothing by default; sprites, labels and colour layers say what they are.
    virtual const char* getDescription() const { return "Node"; }

    // Running counter of arrival used to order equal z-orders.
    unsigned getOrderOfArrival() const { return orderOfArrival_; }

protected:
    // Called when a geometry value changes (content size, anchor) for subclasses to follow.
    virtual void onContentSizeChanged() {}

private:
    friend class ChildWalk;
    friend class Director;
    friend class TransitionScene;

    // This node as an `Owner` for one of that class's methods; null when it is not one.
    template <class Owner>
    Owner* methodTarget() const {
        Node* self = const_cast<Node*>(this);
        if constexpr (std::is_same_v<Owner, Node>) {
            return self;
        } else {
            auto* owner = dynamic_cast<Owner*>(self);
            noteMethodTarget(owner != nullptr);
            return owner;
        }
    }
    // Writes the engine's assertion line for a method of a class this node is not.
    static void noteMethodTarget(bool isOwner);
    void scheduleMethod(const ScheduleMethod& method, float interval, unsigned repeat, float delay);
    void unscheduleMethod(const ScheduleMethod& method);
    bool isMethodScheduled(const ScheduleMethod& method) const;

    void insertChild(Node* child, int localZOrder);
    const std::vector<Node*>& orderedChildren() const;
    std::vector<RefPtr<Node>> copyOfChildren() const;
    // Debug builds: the assertion line when `operation` changes the child list during a walk.
    void expectNoChildWalk(const char* operation) const;
    void detachChild(Node* child, bool cleanup);
    void enterStage();
    void exitStage();
    void finishEnterTransition();
    void notifyTransformChanged();
    void refreshDisplayedOpacity();
    void refreshDisplayedColor();

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenOutOfOrder_ = false;
    // Walks of the child list under way (ChildWalk), and how many of them a change already reported.
    mutable unsigned childWalks_ = 0;
    mutable unsigned childWalksReported_ = 0;
    int tag_ = INVALID_TAG;
    std::string name_;
    int localZOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    RefPtr<Ref> userObject_;
    void* userData_ = nullptr;
    std::unique_ptr<LayoutNames> layoutNames_;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool ignoreAnchor_ = false;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    Color3B color_;
    Color3B displayedColor_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    bool running_ = false;
    bool transitionFinished_ = false;
    bool exiting_ = false;
    bool beingRemoved_ = false;

    RefPtr<NodeComponent> physicsBody_;
};

}  // namespace engine
