/*
 * Keeps one flat list of observers and delivers each post by walking a copy of the matching
 * entries. Entries are shared between the list and any post still running, so a removal both
 * erases the entry and flags it, and the running post checks the flag. Targets are held weakly
 * between posts and retained only while they are called.
 */
#include "engine/events/NotificationCenter.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

struct NotificationCenter::Observer {
    Ref* identity = nullptr;  // for removal; never called through
    WeakRef<Ref> target;
    ObserverMethod::Stored selector = nullptr;
    std::function<void(Ref*)> handler;
    std::string name;
    Ref* sender = nullptr;
    // Set before the entry leaves the list, because a post in progress may still hold the entry in
    // its snapshot.
    bool removed = false;
};

NotificationCenter* NotificationCenter::getInstance() {
    // Never deleted, so observers can still unregister while static objects are being destroyed.
    static NotificationCenter* instance = new NotificationCenter();
    return instance;
}

void NotificationCenter::reset() {
    NotificationCenter* center = getInstance();
    for (auto& o : center->observers_) o->removed = true;
    center->observers_.clear();
    center->postHook_ = nullptr;
}

void NotificationCenter::addObserver(const ObserverMethod& method, const std::string& name, Ref* sender) {
    Ref* target = method.target();
    const ObserverMethod::Stored selector = method.method();
    if (!target || !selector) {
        log("NotificationCenter::addObserver: target and selector are required (\"%s\")", name.c_str());
        return;
    }
    // On a repeated registration the first entry stays as it was, with its selector and its sender
    // filter.
    if (Observer* observer = addEntry(target, name)) {
        observer->selector = selector;
        observer->sender = sender;
    }
}

void NotificationCenter::addObserver(Ref* target, const std::string& name, const std::function<void(Ref*)>& handler) {
    if (!target || !handler) {
        log("NotificationCenter::addObserver: target and handler are required (\"%s\")", name.c_str());
        return;
    }
    if (Observer* observer = addEntry(target, name)) observer->handler = handler;
}

NotificationCenter::Observer* NotificationCenter::addEntry(Ref* target, const std::string& name) {
    // The sender plays no part in this match: the same target and name with a different sender
    // still counts as a duplicate.
    for (const auto& o : observers_)
        if (o->identity == target && o->name == name) return nullptr;
    auto observer = std::make_shared<Observer>();
    observer->identity = target;
    observer->target.reset(target);
    observer->name = name;
    observers_.push_back(observer);
    // The pointer survives growth of the list, since the vector moves the shared pointers and not
    // the observers.
    return observer.get();
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    std::erase_if(observers_, [&](const std::shared_ptr<Observer>& o) {
        if (o->identity != target || o->name != name) return false;
        o->removed = true;
        return true;
    });
}

int NotificationCenter::removeAllObservers(Ref* target) {
    int removed = 0;
    std::erase_if(observers_, [&](const std::shared_ptr<Observer>& o) {
        if (o->identity != target) return false;
        o->removed = true;
        ++removed;
        return true;
    });
    return removed;
}

void NotificationCenter::postNotification(const std::string& name) { postNotification(name, nullptr); }

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Holds the object until the last observer has returned, even if one of them releases it.
    RefPtr<Ref> keepObject(object);
    if (postHook_) {
        // Called through a copy, so a hook that replaces or clears itself does not destroy the
        // function being run.
        const PostHook hook = postHook_;
        hook(name, object);
    }
    // A snapshot: observers added meanwhile wait for the next post; removed ones are skipped.
    std::vector<std::shared_ptr<Observer>> matching;
    for (const auto& o : observers_)
        if (o->name == name) matching.push_back(o);
    for (const auto& o : matching) {
        if (o->removed) continue;
        // Senders are compared by address; a filtered observer also misses posts that carry no
        // object.
        if (o->sender && o->sender != object) continue;
        Ref* target = o->target.get();
        if (!target) {
            log("NotificationCenter: an observer of \"%s\" was freed without removing itself", name.c_str());
            // The stale address is only compared, not dereferenced. This drops the target's
            // entries under every name and flags them, so others in this snapshot are skipped
            // without a second log line.
            removeAllObservers(o->identity);
            continue;
        }
        if (target->getReferenceCount() == 0) continue;  // inside its own destructor
        RefPtr<Ref> keepTarget(target);
        // Each entry has either a selector or a handler, depending on which overload registered
        // it.
        if (o->selector) {
            (target->*(o->selector))(object);
        } else {
            const auto handler = o->handler;
            handler(object);
        }
    }
}

std::size_t NotificationCenter::observerCount() const { return observers_.size(); }

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<std::size_t>(
        std::count_if(observers_.begin(), observers_.end(), [&](const auto& o) { return o->name == name; }));
}

}  // namespace engine
