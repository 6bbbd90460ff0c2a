/*
 * Implements the scene tree: ownership and order of children, transforms, cascading opacity and
 * colour, stage life, and the forwarding of actions and schedules to the director's services. A
 * parent holds one reference to each child, taken in insertChild and given back in detachChild or
 * the destructor, while the child's parent pointer owns nothing. Stage hooks may change the tree,
 * so loops that run them go over a copy of the child list and check the parent again. Actions and
 * schedules added off stage start paused; entering resumes them, leaving pauses them, and cleanup
 * removes them.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/NodeVisitor.h"
#include "engine/scene/ChildWalk.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {
// Shared by all nodes, so a later insertion or z-order change gets a higher number than the
// earlier ones, whichever parent it happens under.
unsigned g_nextArrival = 1;

// Orders by z first, then by arrival. Distinct arrival numbers leave no ties, so an unstable sort
// still gives one fixed drawing order.
bool drawsBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}
}  // namespace

Node::Node() = default;

Node* Node::create() { return createAutoreleased<Node>(); }

bool Node::init() { return true; }

Node::~Node() {
    {
        const ChildWalk children(*this);
        for (Node* child : children) {
            // The parent pointer is cleared before the release: a child that someone else still
            // holds outlives this node and must not point back to it.
            child->parent_ = nullptr;
            child->release();
        }
    }
    children_.clear();
    // The body may be held elsewhere too, so it is told to let go of its owner before the owner is
    // gone.
    if (physicsBody_) physicsBody_->onDetach();
    Director* director = Director::getInstance();
    // The services know a node by its address. Whatever stayed registered would reach freed
    // memory, or attach itself to a new node allocated at the same place.
    director->getActionManager()->forgetTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getScheduler()->resumeTarget(this);  // forget the paused state of this address
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    NotificationCenter::getInstance()->removeAllObservers(this);
}

// --- tree ---

void Node::addChild(Node* child) {
    // Without a z-order argument the child keeps the one it already has.
    if (child) addChild(child, child->localZOrder_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!ENGINE_ASSERT(child != nullptr, "Node::addChild: child is null")) return;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!ENGINE_ASSERT(child != nullptr, "Node::addChild: child is null")) return;
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!ENGINE_ASSERT(child != nullptr, "Node::addChild: child is null")) return;
    child->name_ = name;
    insertChild(child, localZOrder);
}

// The common end of the addChild overloads. A child that has a parent is refused, not moved: it
// must be removed from the old parent first.
void Node::insertChild(Node* child, int localZOrder) {
    if (child->parent_ != nullptr) {
        log("Node::addChild: child already has a parent");
        return;
    }
    if (child == this) {
        log("Node::addChild: a node cannot be its own child");
        return;
    }
    expectNoChildWalk("Node::addChild");
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = g_nextArrival++;
    // Arrivals come last among equal z-orders: usually the end of the list, already in order.
    if (!children_.empty() && drawsBefore(child, children_.back())) childrenOutOfOrder_ = true;
    children_.push_back(child);
    // The child takes on the parent's opacity and colour before it enters, so its enter hook
    // already sees the displayed values. 255 and white are the neutral values for a parent that
    // does not cascade.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    if (running_) {
        // The enter hook may remove the child again. The reference keeps it alive for the parent
        // check below, which then withholds the second hook.
        RefPtr<Node> keep(child);
        child->enterStage();
        // If this node's own transition is still under way, the child gets the hook later, from
        // this node's onEnterTransitionDidFinish.
        if (transitionFinished_ && child->parent_ == this) child->finishEnterTransition();
    }
}

const std::vector<Node*>& Node::orderedChildren() const {
    // Sorting waits until someone needs the order, so a run of z-order changes costs one sort.
    // Code that reads children_ directly may see it unsorted.
    if (childrenOutOfOrder_) {
        std::sort(children_.begin(), children_.end(), drawsBefore);
        childrenOutOfOrder_ = false;
    }
    return children_;
}

// The walks over this copy run hooks and removals that may add, remove or free children: they
// are not marked as walks, so changing the list meanwhile is allowed.
std::vector<RefPtr<Node>> Node::copyOfChildren() const {
    const std::vector<Node*>& children = orderedChildren();
    // Each entry holds a reference, so a child removed during the loop stays valid until the copy
    // goes. It may have another parent by then, hence the parent checks in the loops.
    return {children.begin(), children.end()};
}

void Node::expectNoChildWalk(const char* operation) const {
#ifndef NDEBUG
    // Counts walks against walks already reported. In one walk the first change finds 1 against 0
    // and reports, and the next finds 1 against 1 and stays silent; a nested walk makes it 2
    // against 1 and reports again. The change itself is not prevented, since callers carry on
    // after this check.
    const bool childrenNotWalked = childWalks_ <= childWalksReported_;
    if (childrenNotWalked) return;
    std::string node = getDescription();
    if (!name_.empty()) {
        node += " \"" + name_ + "\"";
    } else if (tag_ != INVALID_TAG) {
        node += " (tag " + std::to_string(tag_) + ")";
    }
    const std::string message = std::string(operation) + ": the children of " + node +
                                " are being walked; defer the change until the walk is over (schedule it)";
    ENGINE_ASSERT(childrenNotWalked, message.c_str());
    childWalksReported_ = childWalks_;  // once per walk: the changes that follow are the same fault
#else
    (void)operation;
#endif
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only; among equal tags the one drawn first wins.
    for (Node* child : orderedChildren())
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : orderedChildren())
        if (child->name_ == name) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* node = this;
    while (node->parent_) node = node->parent_;
    // Null when the topmost node is not a Scene, as in a subtree that has not been added to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::removeChild(Node* child, bool cleanup) {
    // The beingRemoved_ test stops recursion: a child that calls removeFromParent from its exit
    // hook or cleanup lands here again and is ignored, while the outer call finishes the job.
    if (!child || child->parent_ != this || child->beingRemoved_) return;
    expectNoChildWalk("Node::removeChild");
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Hooks may drop the last outside reference to either node, and both are still used
    // afterwards.
    RefPtr<Node> keepSelf(this);
    RefPtr<Node> keepChild(child);
    child->beingRemoved_ = true;
    // Exit and cleanup run while the child is still in the list with its parent set, so hooks can
    // reach the parent and the scene.
    if (child->running_) child->exitStage();
    if (cleanup) child->cleanup();
    child->beingRemoved_ = false;
    // Looked up only after the hooks, which may have added or removed siblings and so moved the
    // list's storage.
    const auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    // Out of the tree the node shows its own values again.
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B::WHITE);
    // Gives back the reference taken in insertChild; keepChild holds the child until this method
    // returns.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Checked here so that the report carries this operation's name; the check inside removeChild
    // then stays silent for the same walk. An empty list changes nothing and reports nothing.
    if (!children_.empty()) expectNoChildWalk("Node::removeAllChildren");
    RefPtr<Node> keepSelf(this);
    // Children added by hooks during the loop are not in the copy and stay.
    for (const RefPtr<Node>& child : copyOfChildren())
        if (child->parent_ == this) removeChild(child.get(), cleanup);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child && child->parent_ == this) child->setLocalZOrder(localZOrder);
}

void Node::setLocalZOrder(int z) {
    // An unchanged z-order keeps the node's place among its equals.
    if (z == localZOrder_) return;
    if (parent_) parent_->expectNoChildWalk("Node::setLocalZOrder");
    localZOrder_ = z;
    if (!parent_) return;
    // A fresh arrival number puts the node last among its new equals. With A and B at 0 and C at
    // 1, moving A to 1 draws B, C, A.
    orderOfArrival_ = g_nextArrival++;
    parent_->childrenOutOfOrder_ = true;
}

void Node::setUserObject(Ref* obj) { userObject_.reset(obj); }

void Node::setLayoutNames(LayoutNames names) {
    // The names live in a separate allocation, so a node without any carries just an empty
    // pointer.
    if (names.member.empty() && names.handlers.empty()) {
        layoutNames_.reset();
    } else {
        layoutNames_ = std::make_unique<LayoutNames>(std::move(names));
    }
}

// --- geometry ---

void Node::setPosition(const Vec2& position) {
    position_ = position;
    notifyTransformChanged();
}

void Node::getPosition(float* x, float* y) const {
    if (x) *x = position_.x;
    if (y) *y = position_.y;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    // The anchor in points depends on both anchor and size, so a new anchor goes through the same
    // hook as a new size.
    onContentSizeChanged();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::ignoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    onContentSizeChanged();
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    notifyTransformChanged();
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    notifyTransformChanged();
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    notifyTransformChanged();
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    notifyTransformChanged();
}

float Node::getScale() const {
    // One number can stand for both axes only while they are equal; if they differ, x is what the
    // caller gets.
    ENGINE_ASSERT(scaleX_ == scaleY_, "Node::getScale: x and y scales differ");
    return scaleX_;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    notifyTransformChanged();
}

void Node::notifyTransformChanged() {
    if (physicsBody_) physicsBody_->onOwnerTransformChanged();
}

AffineTransform Node::getNodeToParentTransform() const {
    // p_parent = position + R·S·(p - anchorInPoints); the anchor is ignored when asked.
    const Vec2 anchor = ignoreAnchor_ ? Vec2::ZERO : getAnchorPointInPoints();
    // Rotation is clockwise in degrees, while the matrix below turns counterclockwise with y
    // pointing up, hence the minus sign.
    const double radians = -static_cast<double>(rotation_) * std::numbers::pi / 180.0;
    const auto cosR = static_cast<float>(std::cos(radians));
    const auto sinR = static_cast<float>(std::sin(radians));
    AffineTransform t;
    t.a = cosR * scaleX_;
    t.b = sinR * scaleX_;
    t.c = -sinR * scaleY_;
    t.d = cosR * scaleY_;
    // The offset makes the anchor land exactly on the position. For a 100 x 50 node with a centred
    // anchor, scale 1 and rotation 90, a = 0, b = -1, c = 1 and d = 0, so tx is x - 25 and ty is y
    // + 50; the anchor (50, 25) then maps to (x, y).
    t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is put on the outside, so a point passes through the nearest transform first
    // and the root's last. The chain is recomputed on every call, with no cached matrix to
    // invalidate.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Rect Node::getBoundingBox() const {
    // Covers this node's own content rectangle, in the parent's space; children reaching beyond it
    // are not counted.
    return getNodeToParentTransform().apply(Rect(0.0f, 0.0f, contentSize_.width, contentSize_.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measured from the anchor: in a 100 x 50 node with a centred anchor, the node point (60, 30)
    // becomes (10, 5). The anchor is subtracted even when it is ignored for positioning.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// --- visibility and colour ---

void Node::setVisible(bool visible) { visible_ = visible; }

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    refreshDisplayedOpacity();
}

void Node::refreshDisplayedOpacity() {
    const bool parentCascades = parent_ && parent_->cascadeOpacity_;
    updateDisplayedOpacity(parentCascades ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Integer division rounds down: own 128 under a parent's 128 gives 16384 / 255 = 64. A parent
    // value of 255 returns the own opacity exactly.
    displayedOpacity_ = static_cast<uint8_t>(static_cast<unsigned>(opacity_) * parentOpacity / 255U);
    // Children of a node that does not cascade were given 255, which does not depend on this
    // value, so the walk can stop here.
    if (!cascadeOpacity_) return;
    const ChildWalk children(*this);
    for (Node* child : children) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    refreshDisplayedColor();
}

void Node::refreshDisplayedColor() {
    const bool parentCascades = parent_ && parent_->cascadeColor_;
    updateDisplayedColor(parentCascades ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    auto mix = [](uint8_t own, uint8_t parent) {
        return static_cast<uint8_t>(static_cast<unsigned>(own) * parent / 255U);
    };
    // Each channel is scaled on its own, in the same way as opacity: 200 under 100 gives 78.
    displayedColor_ = {mix(color_.r, parentColor.r), mix(color_.g, parentColor.g), mix(color_.b, parentColor.b)};
    if (!cascadeColor_) return;
    const ChildWalk children(*this);
    for (Node* child : children) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) return;
    cascadeOpacity_ = enabled;
    const ChildWalk children(*this);
    // Switching off must also reach the children, or they would keep the last value passed down to
    // them.
    for (Node* child : children) child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) return;
    cascadeColor_ = enabled;
    const ChildWalk children(*this);
    for (Node* child : children) child->updateDisplayedColor(enabled ? displayedColor_ : Color3B::WHITE);
}

// --- stage ---

void Node::enterStage() {
    if (running_) return;
    onEnter();
    // Repeated after the hook, so the flag is set even when an override does not call
    // Node::onEnter.
    running_ = true;
}

void Node::exitStage() {
    // While onExit runs the node may still count as running; exiting_ keeps a hook that removes
    // the node or an ancestor from starting the exit a second time.
    if (!running_ || exiting_) return;
    exiting_ = true;
    onExit();
    exiting_ = false;
    running_ = false;
    transitionFinished_ = false;
}

void Node::finishEnterTransition() {
    // A node receives this hook once per stay on stage; leaving the stage clears the flag.
    if (transitionFinished_ || !running_) return;
    onEnterTransitionDidFinish();
    transitionFinished_ = true;
}

void Node::onEnter() {
    // Marked running first, so that children added by a sibling's hook enter inside the add.
    running_ = true;
    transitionFinished_ = false;
    for (const RefPtr<Node>& child : copyOfChildren())
        if (child->parent_ == this) child->enterStage();
    if (physicsBody_) physicsBody_->onOwnerEnter();
    // Comes after the children and the body have entered, and starts the actions and schedules
    // that were added paused before the node was on stage.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    for (const RefPtr<Node>& child : copyOfChildren())
        if (child->parent_ == this) child->finishEnterTransition();
}

void Node::onExitTransitionDidStart() {
    for (const RefPtr<Node>& child : copyOfChildren())
        if (child->parent_ == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    // Children leave first, while this node still counts as running.
    for (const RefPtr<Node>& child : copyOfChildren())
        if (child->parent_ == this) child->exitStage();
    // Actions and schedules are paused, not dropped, so a node removed without cleanup picks them
    // up again when it next enters.
    pause();
    if (physicsBody_) physicsBody_->onOwnerExit();
    running_ = false;
    transitionFinished_ = false;
}

// Drops the actions and schedules of the whole subtree, whether or not it is on stage.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (const RefPtr<Node>& child : copyOfChildren()) child->cleanup();
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!ENGINE_ASSERT(action != nullptr, "Node::runAction: action is null")) return nullptr;
    // The last argument adds the action paused while the node is off stage; onEnter resumes it.
    getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { getActionManager()->removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- schedules ---

void Node::noteMethodTarget(bool isOwner) {
    ENGINE_ASSERT(isOwner, "Node::schedule: the method is of a class this node is not");
}

void Node::scheduleMethod(const ScheduleMethod& method, float interval, unsigned repeat, float delay) {
    // A method without a target is skipped quietly here, as it is when unscheduling or asking.
    if (method.target()) getScheduler()->schedule(method, interval, repeat, delay, !running_);
}

void Node::unscheduleMethod(const ScheduleMethod& method) {
    if (method.target()) getScheduler()->unschedule(method);
}

bool Node::isMethodScheduled(const ScheduleMethod& method) const {
    return method.target() && getScheduler()->isScheduled(method);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0.0f, REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    schedule(callback, interval, REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    getScheduler()->schedule(callback, static_cast<Ref*>(this), interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    // Repeat 0 means a single call once the delay is over.
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return getScheduler()->isScheduled(key, this); }

void Node::unscheduleAllCallbacks() { getScheduler()->unscheduleAllForTarget(this); }

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds a bare pointer to this node. It cannot outlive the node, because the
    // destructor unschedules everything for this target.
    getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, static_cast<Ref*>(this), priority, !running_);
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::pause() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
}

void Node::resume() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
}

// --- attachments and services ---

void Node::setPhysicsBody(NodeComponent* body) {
    // Setting the same body again must not detach and re-attach it.
    if (physicsBody_.get() == body) return;
    if (physicsBody_) {
        // The old body leaves the stage and then detaches, all before the reset that may free it;
        // the new one attaches first and then enters. The stage calls happen only while the node
        // is running, so each enter is matched by an exit.
        if (running_) physicsBody_->onOwnerExit();
        physicsBody_->onDetach();
    }
    physicsBody_.reset(body);
    if (body) {
        body->onAttach(this);
        if (running_) body->onOwnerEnter();
    }
}

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }

ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }

EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

void Node::visit(NodeVisitor& visitor, const AffineTransform& parentToWorld) {
    // A hidden node hides its whole subtree, since its children are visited only from here.
    if (!visible_) return;
    const AffineTransform toWorld = parentToWorld.concat(getNodeToParentTransform());
    RefPtr<Node> keep(this);
    const ChildWalk children(*this);
    std::size_t i = 0;
    // Children below zero draw behind this node, the others in front. With z-orders -2, -1, 0 and
    // 3 this loop handles two, the node itself is drawn, and the second loop continues from the
    // third. This relies on the list being sorted by z-order.
    for (; i < children.size() && children[i]->localZOrder_ < 0; ++i) {
        ++visitor.depth;
        children[i]->visit(visitor, toWorld);
        --visitor.depth;
    }
    // The depth has been restored by now, so this node is reported one level above its children.
    visitor.visitNode(DrawItem{this, toWorld, displayedOpacity_, displayedColor_, visitor.depth});
    for (; i < children.size(); ++i) {
        ++visitor.depth;
        children[i]->visit(visitor, toWorld);
        --visitor.depth;
    }
}

}  // namespace engine
