/*
 * Keeps a stencil outside the child list in step with the node that clips by it. Node's own walks
 * do not reach the stencil, so each stage, cleanup and opacity override forwards to it by hand.
 * Ownership is asked anew through ownStencil each time, because the stencil may gain or lose a
 * parent in between.
 */
#include "engine/scene/ClippingNode.h"

#include <algorithm>

namespace engine {

ClippingNode* ClippingNode::create() { return createAutoreleased<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) { return createAutoreleased<ClippingNode>(stencil); }

bool ClippingNode::init() { return Node::init(); }

bool ClippingNode::init(Node* stencil) {
    if (!init()) return false;
    setStencil(stencil);
    return true;
}

Node* ClippingNode::ownStencil() const {
    return stencil_ && stencil_->getParent() == nullptr ? stencil_.get() : nullptr;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_.get()) return;
    // The old stencil leaves while the reference still holds it; the assignment below may free it.
    if (Node* old = ownStencil(); old && old->isRunning()) old->onExit();
    stencil_ = stencil;
    passOpacityToStencil();
    Node* own = ownStencil();
    if (!own || !isRunning() || own->isRunning()) return;
    own->onEnter();
    // A stencil set after this node's transition ended would otherwise miss that hook.
    if (isEnterTransitionFinished()) own->onEnterTransitionDidFinish();
}

void ClippingNode::setAlphaThreshold(float threshold) { alphaThreshold_ = std::clamp(threshold, 0.0f, 1.0f); }

void ClippingNode::onEnter() {
    Node::onEnter();
    if (Node* own = ownStencil(); own && !own->isRunning()) own->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (Node* own = ownStencil(); own && !own->isEnterTransitionFinished()) own->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (Node* own = ownStencil()) own->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    // The stencil leaves before this node and enters after it, so it is on stage only while its
    // owner is.
    if (Node* own = ownStencil(); own && own->isRunning()) own->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    Node::cleanup();
    if (Node* own = ownStencil()) own->cleanup();
}

void ClippingNode::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    passOpacityToStencil();
}

void ClippingNode::setCascadeOpacityEnabled(bool enabled) {
    Node::setCascadeOpacityEnabled(enabled);
    passOpacityToStencil();
}

void ClippingNode::passOpacityToStencil() {
    // Without cascading the stencil gets 255, which leaves its own opacity unchanged.
    if (Node* own = ownStencil()) own->updateDisplayedOpacity(isCascadeOpacityEnabled() ? getDisplayedOpacity() : 255);
}

}  // namespace engine
