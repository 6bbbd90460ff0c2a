/*
 * Unregisters a node's touch listener and clears both pointers, so a repeated detach() returns
 * false and attach() can register anew.
 */
#include "engine/ui/NodeTouchListener.h"

namespace engine {

bool NodeTouchListener::detach() {
    if (!listener_) return false;
    owner_->getEventDispatcher()->removeEventListener(listener_);
    listener_ = nullptr;
    owner_ = nullptr;
    return true;
}

void NodeTouchListener::setSwallowTouches(bool swallow) {
    if (listener_) listener_->setSwallowTouches(swallow);
}

}  // namespace engine
