#pragma once
// The one-by-one touch listener a node keeps while it is on the stage. Its callbacks call the
// owner's own touch handlers (overrides included), at the owner's scene-graph priority.
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace engine {

class NodeTouchListener {
public:
    // Registers a listener for `owner` unless one is registered already.
    template <class Owner>
    void attach(Owner* owner, bool swallowTouches) {
        if (listener_) return;
        listener_ = EventListenerTouchOneByOne::create();
        listener_->setSwallowTouches(swallowTouches);
        listener_->onTouchBegan = [owner](Touch* t, Event* e) { return owner->onTouchBegan(t, e); };
        listener_->onTouchMoved = [owner](Touch* t, Event* e) { owner->onTouchMoved(t, e); };
        listener_->onTouchEnded = [owner](Touch* t, Event* e) { owner->onTouchEnded(t, e); };
        listener_->onTouchCancelled = [owner](Touch* t, Event* e) { owner->onTouchCancelled(t, e); };
        owner_ = owner;
        owner->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, owner);
    }
    // Removes the listener; false when none was registered.
    bool detach();

    bool isAttached() const { return listener_ != nullptr; }
    void setSwallowTouches(bool swallow);

private:
    Node* owner_ = nullptr;
    EventListenerTouchOneByOne* listener_ = nullptr;
};

}  // namespace engine
