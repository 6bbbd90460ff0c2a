#pragma once
// Hands events to listeners.
//
// Touch order: fixed-priority listeners first, lowest value first (equal values in
// registration order); then scene-graph listeners in reverse drawing order (the node drawn
// last first; several listeners on one node in registration order), each only while its
// node is on the stage and visible along its ancestors. Other events: fixed priorities
// below zero, then scene-graph listeners, then fixed priorities of zero and above.
//
// During a dispatch listeners may be added (they first hear the next event) and removed
// (they hear nothing more), and their nodes may be freed.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RetiredEntries.h"
#include "engine/scene/Types.h"

namespace engine {

class Event;
class EventCustom;
class EventListener;
class EventListenerCustom;
class EventListenerTouchOneByOne;
class EventTouch;
class Node;
class Touch;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The listener is retained until removed. A listener may be registered only once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    // Changes a fixed listener's priority; for a scene-graph listener it changes nothing
    // and logs.
    void setPriority(EventListener* listener, int fixedPriority);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Touch entry points: one touch at a design-space point.
    void dispatchTouchBegan(int id, const Vec2& location);
    void dispatchTouchMoved(int id, const Vec2& location);
    void dispatchTouchEnded(int id, const Vec2& location);
    void dispatchTouchCancelled(int id, const Vec2& location);
    // The touch with this id while it is down, or null.
    Touch* getActiveTouch(int id) const;

    // Dispatch on/off (off while a scene transition runs).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    std::size_t listenerCount() const;
    bool isDispatching() const { return retired_.walking(); }

private:
    // Registers a listener not yet registered that has something to call; logs otherwise.
    void addListener(EventListener* listener, Node* node, int fixedPriority);
    // Held by the dispatch, so that listeners removed meanwhile (and their nodes) stay alive.
    std::vector<RefPtr<EventListener>> orderedListeners(const std::string& listenerId, bool touchOrder);
    void dispatchTouchEvent(EventTouch& event);
    void serveTouches(EventTouch& event);
    void dispatchTouchPhase(int phase, int id, const Vec2& location);
    // Unregisters the listener and hands over the list's reference to it, to be let go once the
    // bookkeeping is done.
    [[nodiscard]] RefPtr<EventListener> retire(EventListener& listener);
    void dropRetired();
    void dropRetiredWhenDue() {
        if (retired_.dueAfterRemoval()) dropRetired();
    }
    void dropRetiredAfterDispatch() {
        if (retired_.dueAfterWalk()) dropRetired();
    }

    // Registered listeners; a removed one leaves an empty slot until the list is tidied.
    std::vector<RefPtr<EventListener>> listeners_;
    // The registered scene-graph listeners of each node.
    std::unordered_map<const Node*, std::vector<EventListener*>> listenersOf_;
    RetiredEntries retired_;
    std::vector<RefPtr<Touch>> activeTouches_;
    unsigned long long nextOrder_ = 1;
    bool enabled_ = true;
};

}  // namespace engine
