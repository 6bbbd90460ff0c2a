/*
 * Keeps the registered listeners and hands events to them in priority and drawing order. Each
 * dispatch builds its own sorted list of owning references, then checks every listener again just
 * before calling it, so callbacks may add, remove or disable listeners while it runs. Removal
 * empties a listener's slot in listeners_ and leaves the slot there; dropRetired later closes the
 * gaps and renumbers. Touches pass through dispatchTouchPhase, which tracks those that are down by
 * id, and then serveTouches, where a listener that claims a touch at its beginning receives the
 * later phases of it.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/ChildWalk.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
// Gives each listener node its place in drawing order (only nodes shown on the stage).
void numberInDrawingOrder(Node* node, std::unordered_map<const Node*, int>& places, int& counter) {
    // A hidden node hides its whole subtree, so none of it gets a place.
    if (!node->isVisible()) return;
    const ChildWalk children(*node);
    std::size_t i = 0;
    // Children with negative z are drawn before their parent. With A at z -1 and B at z 0 under P,
    // the places are A 0, P 1, B 2, so touches reach B first, then P, then A.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawingOrder(children[i], places, counter);
    const int place = counter++;
    // Nodes without a listener use up a number too, but places holds just the nodes that were
    // entered beforehand.
    if (const auto it = places.find(node); it != places.end()) it->second = place;
    for (; i < children.size(); ++i) numberInDrawingOrder(children[i], places, counter);
}

// Asked right before each call, because an earlier callback of the same dispatch may have removed
// or disabled this listener or hidden its node. A fixed listener has no node, so the first test
// alone decides for it.
bool isServed(const EventListener* l) {
    if (!l->isRegistered() || !l->isEnabled()) return false;
    const Node* node = l->getAssociatedNode();
    return !node || (node->isRunning() && node->isVisibleInTree());
}
}  // namespace

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addListener(EventListener* listener, Node* node, int fixedPriority) {
    // Node, priority, order and slot are single fields of the listener, so it can hold one
    // registration at a time.
    if (listener->isRegistered()) {
        log("EventDispatcher: the listener is already registered");
        return;
    }
    if (!listener->checkAvailable()) {
        log("EventDispatcher: the listener has nothing to call; refused");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = fixedPriority;
    listener->order_ = nextOrder_++;
    if (node) listenersOf_[node].push_back(listener);
    // Taken before the push, the size is the index the new entry will get.
    listener->slot_ = listeners_.size();
    listeners_.emplace_back(listener);
    retired_.added();
}

// The listener must be registered, since slot_ is used as an index. Moving the reference out
// leaves null in the slot, so the other listeners keep their indices and a loop over listeners_
// stays valid. The caller receives the reference and so decides when the listener may be
// destroyed.
RefPtr<EventListener> EventDispatcher::retire(EventListener& listener) {
    RefPtr<EventListener> held = std::move(listeners_[listener.slot_]);
    listener.slot_ = EventListener::kNoSlot;
    listener.node_ = nullptr;
    retired_.retired();
    return held;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher::addEventListenerWithSceneGraphPriority: listener and node are required");
        return;
    }
    addListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener) {
        log("EventDispatcher::addEventListenerWithFixedPriority: listener is null");
        return;
    }
    addListener(listener, nullptr, fixedPriority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    // Priority 1 places it after the scene-graph listeners and after fixed ones of priority 0 or
    // below.
    if (listener) addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->isRegistered()) return;
    // The per-node index holds plain pointers, and node_ is the key to it, so this entry must go
    // before retire clears node_.
    if (const auto it = listenersOf_.find(listener->node_); listener->node_ && it != listenersOf_.end()) {
        std::erase(it->second, listener);
        if (it->second.empty()) listenersOf_.erase(it);
    }
    const RefPtr<EventListener> gone = retire(*listener);
    dropRetiredWhenDue();
}

void EventDispatcher::removeEventListenersForTarget(Node* target) {
    const auto it = listenersOf_.find(target);
    if (!target || it == listenersOf_.end()) return;
    // The references are released when the function returns, so whatever a listener's destruction
    // sets off finds this target's entry already erased.
    std::vector<RefPtr<EventListener>> gone;
    for (EventListener* l : it->second) gone.push_back(retire(*l));
    listenersOf_.erase(it);
    dropRetiredWhenDue();
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    std::vector<RefPtr<EventListener>> gone;
    for (const RefPtr<EventListener>& l : listeners_)
        if (l && l->type_ == EventListener::Type::CUSTOM && l->listenerId_ == eventName) gone.push_back(retire(*l));
    dropRetiredWhenDue();
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<EventListener>> gone;
    for (const RefPtr<EventListener>& l : listeners_)
        if (l) gone.push_back(retire(*l));
    listenersOf_.clear();
    // Touches still down are forgotten as well; their later moves and ends find no entry in
    // dispatchTouchPhase and are ignored.
    activeTouches_.clear();
    dropRetiredWhenDue();
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    if (!listener || !listener->isRegistered()) return;
    if (listener->node_) {
        log("EventDispatcher::setPriority: a scene-graph listener keeps its drawing order (asked for %d)",
            fixedPriority);
        return;
    }
    // Takes effect from the next dispatch; one already running has sorted its list.
    listener->fixedPriority_ = fixedPriority;
}

// Emptied slots that have not been dropped yet are not counted.
std::size_t EventDispatcher::listenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const RefPtr<EventListener>& l) { return l; }));
}

void EventDispatcher::dropRetired() {
    retired_.dropped();
    std::erase(listeners_, nullptr);
    // retire finds an entry by slot_, so the indices must follow the compaction. In A, null, C the
    // slot of C goes from 2 to 1; with the old index, removing C would reach past the end.
    for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->slot_ = i;
}

// Returns owning references: a listener removed by a callback stays a valid object until the
// dispatch is over, and isServed skips it. Listeners added meanwhile are not in the list and wait
// for the next event.
std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(const std::string& listenerId, bool touchOrder) {
    std::vector<EventListener*> fixedLow, fixedHigh, graph;
    std::unordered_map<const Node*, int> places;
    for (const RefPtr<EventListener>& l : listeners_) {
        if (!l || l->listenerId_ != listenerId) continue;
        if (l->node_) {
            graph.push_back(l.get());
            // -1 means not reached by the scene walk. A second listener on the same node leaves
            // the entry as it is.
            places.emplace(l->node_, -1);
        } else if (touchOrder || l->fixedPriority_ < 0) {
            fixedLow.push_back(l.get());
        } else {
            fixedHigh.push_back(l.get());
        }
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        // std::sort does not keep equal elements in order, so the registration number settles
        // ties.
        return a->order_ < b->order_;
    };
    std::sort(fixedLow.begin(), fixedLow.end(), byPriority);
    std::sort(fixedHigh.begin(), fixedHigh.end(), byPriority);

    // The scene is walked just when some listener needs a drawing place.
    if (!graph.empty()) {
        int counter = 0;
        if (Scene* scene = Director::getInstance()->getRunningScene()) numberInDrawingOrder(scene, places, counter);
        // Drops listeners whose node is hidden or outside the running scene. With no running scene
        // every place is still -1 and all of them go.
        std::erase_if(graph, [&](const EventListener* l) { return places[l->node_] < 0; });
        // The node drawn last is served first; listeners of one node in registration order.
        std::sort(graph.begin(), graph.end(), [&](const EventListener* a, const EventListener* b) {
            const int pa = places[a->node_];
            const int pb = places[b->node_];
            if (pa != pb) return pa > pb;
            return a->order_ < b->order_;
        });
    }

    std::vector<RefPtr<EventListener>> out;
    out.reserve(fixedLow.size() + graph.size() + fixedHigh.size());
    for (const auto* part : {&fixedLow, &graph, &fixedHigh})
        for (EventListener* l : *part) out.emplace_back(l);
    return out;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event || !enabled_) return;
    // An event of type TOUCH must really be an EventTouch, as the cast does not check it.
    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouchEvent(static_cast<EventTouch&>(*event));
        return;
    }
    {
        // The walk and the sorted list end with this block, before dropRetiredAfterDispatch runs.
        const RetiredEntries::Walk walk(retired_);
        for (const RefPtr<EventListener>& l : orderedListeners(event->getListenerId(), false)) {
            if (!isServed(l.get())) continue;
            // The callback may remove its own node from the scene; this reference keeps the node
            // alive until the call is done.
            RefPtr<Node> keepNode(l->node_);
            event->setCurrentTarget(l->node_);
            l->onEvent(*event);
            if (event->isStopped()) break;
        }
        // The event belongs to the caller and may outlive the node served last.
        event->setCurrentTarget(nullptr);
    }
    dropRetiredAfterDispatch();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The event lives on the stack, so a listener must not keep the pointer to it after its
    // callback returns.
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouchEvent(EventTouch& event) {
    if (event.getTouches().empty()) return;
    {
        const RetiredEntries::Walk walk(retired_);
        serveTouches(event);
    }
    dropRetiredAfterDispatch();
}

void EventDispatcher::serveTouches(EventTouch& event) {
    // Ordered once for all touches of the event; a callback that moves nodes does not change who
    // comes next.
    const std::vector<RefPtr<EventListener>> ordered = orderedListeners(EventTouch::LISTENER_ID, true);
    const EventTouch::EventCode code = event.getEventCode();
    for (Touch* touch : event.getTouches()) {
        RefPtr<Touch> keepTouch(touch);
        for (const RefPtr<EventListener>& l : ordered) {
            // The id is plain text that a custom event name could equal, so the type is checked
            // before the cast.
            if (l->type_ != EventListener::Type::TOUCH_ONE_BY_ONE || !isServed(l.get())) continue;
            auto* listener = static_cast<EventListenerTouchOneByOne*>(l.get());
            RefPtr<Node> keepNode(l->node_);
            event.setCurrentTarget(l->node_);
            bool claimed = false;
            if (code == EventTouch::EventCode::BEGAN) {
                claimed = listener->onTouchBegan && listener->onTouchBegan(touch, &event);
                // The callback may have removed its own listener, and then no claim is recorded.
                if (claimed && listener->isRegistered()) listener->addClaim(touch);
            } else if (listener->hasClaimed(touch)) {
                claimed = true;
                if (code == EventTouch::EventCode::MOVED) {
                    if (listener->onTouchMoved) listener->onTouchMoved(touch, &event);
                } else {
                    // The claim goes before the handler runs, so the handler already finds the
                    // touch released.
                    listener->dropClaim(touch);
                    const auto& handler =
                        code == EventTouch::EventCode::ENDED ? listener->onTouchEnded : listener->onTouchCancelled;
                    if (handler) {
                        // Calling a copy keeps the function alive when the handler replaces or
                        // clears itself on the listener while running.
                        const auto call = handler;
                        call(touch, &event);
                    }
                }
            }
            // A claiming listener that swallows hides this phase of the touch from those after it.
            // The break leaves the inner loop alone, so the event's next touch is still handled.
            if ((claimed && listener->isSwallowTouches()) || event.isStopped()) break;
        }
    }
    event.setCurrentTarget(nullptr);
}

// phase is an EventCode as a number. The list of active touches is brought up to date first, then
// the event is sent with this single touch.
void EventDispatcher::dispatchTouchPhase(int phase, int id, const Vec2& location) {
    const auto code = static_cast<EventTouch::EventCode>(phase);
    RefPtr<Touch> touch;
    const auto it = std::find_if(activeTouches_.begin(), activeTouches_.end(),
                                 [&](const RefPtr<Touch>& t) { return t->getId() == id; });
    if (code == EventTouch::EventCode::BEGAN) {
        if (it != activeTouches_.end()) activeTouches_.erase(it);  // a lost end: start afresh
        touch = Touch::create(id, location);
        activeTouches_.push_back(touch);
    } else {
        if (it == activeTouches_.end()) return;  // no such touch down
        touch = *it;
        touch->setTouchInfo(id, location);
        // The local reference keeps the touch alive for the dispatch. Since it has left the list,
        // getActiveTouch returns null for this id inside the end callbacks.
        if (code != EventTouch::EventCode::MOVED) activeTouches_.erase(it);
    }
    // Tested after the bookkeeping, so the list of touches stays right while dispatching is
    // switched off.
    if (!enabled_) return;
    EventTouch event;
    event.setEventCode(code);
    event.setTouches({touch.get()});
    dispatchTouchEvent(event);
    if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) {
        // Claimants that were disabled, hidden or cut off by a break were not served the end and
        // still hold their claim, so it is dropped here. Slots emptied by a removal may still be
        // in the list, hence the null test.
        for (const RefPtr<EventListener>& l : listeners_)
            if (l && l->type_ == EventListener::Type::TOUCH_ONE_BY_ONE)
                static_cast<EventListenerTouchOneByOne*>(l.get())->dropClaim(touch.get());
    }
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& location) {
    dispatchTouchPhase(static_cast<int>(EventTouch::EventCode::BEGAN), id, location);
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& location) {
    dispatchTouchPhase(static_cast<int>(EventTouch::EventCode::MOVED), id, location);
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location) {
    dispatchTouchPhase(static_cast<int>(EventTouch::EventCode::ENDED), id, location);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& location) {
    dispatchTouchPhase(static_cast<int>(EventTouch::EventCode::CANCELLED), id, location);
}

// The list owns the touch: a caller that needs it after the touch ends must hold its own
// reference.
Touch* EventDispatcher::getActiveTouch(int id) const {
    for (const RefPtr<Touch>& t : activeTouches_)
        if (t->getId() == id) return t.get();
    return nullptr;
}

}  // namespace engine
