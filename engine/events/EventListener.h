#pragma once
// Base of every listener. A listener is registered once, either at a fixed priority or
// attached to a node (scene-graph priority: served in reverse drawing order, only while the
// node is on the stage and visible along its ancestors).
#include <cstddef>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Event;
class Node;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, CUSTOM, PHYSICS_CONTACT, OTHER };

    Type getType() const { return type_; }
    const std::string& getListenerId() const { return listenerId_; }
    // A listener with nothing to call is refused by the dispatcher.
    virtual bool checkAvailable() const = 0;
    virtual EventListener* clone() const = 0;
    // Handles an event of this listener's id (touch listeners are served by the dispatcher).
    virtual void onEvent(Event& event) {}

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Dispatcher bookkeeping.
    bool isRegistered() const { return slot_ != kNoSlot; }
    int getFixedPriority() const { return fixedPriority_; }
    Node* getAssociatedNode() const { return node_; }
    bool isSceneGraphListener() const { return node_ != nullptr; }

protected:
    bool init(Type type, const std::string& listenerId);

private:
    friend class EventDispatcher;
    Type type_ = Type::OTHER;
    std::string listenerId_;
    bool enabled_ = true;
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    std::size_t slot_ = kNoSlot;  // its place in the dispatcher's list while registered
    int fixedPriority_ = 0;
    Node* node_ = nullptr;
    unsigned long long order_ = 0;  // registration order
};

}  // namespace engine
