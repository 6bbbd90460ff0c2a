#pragma once
// Named notifications. A post is synchronous: it reaches every observer of the name, in the
// order of registration, before it returns; a post with no observer is lost. Observers added
// during a post first hear the next one; observers removed during a post (their nodes freed)
// are skipped. Each target is kept alive for the length of its call.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Selectors.h"

namespace engine {

class NotificationCenter {
public:
    static NotificationCenter* getInstance();
    // Drops every observer and the post hook (tests).
    static void reset();

    // `sender` filters: when given, only posts with that object reach the observer.
    // A second registration of the same target and name is ignored.
    template <class Target, class Owner>
    requires RunsMethodsOf<Target, Owner>
    void addObserver(Target* target, void (Owner::*selector)(Ref*), const std::string& name, Ref* sender = nullptr) {
        addObserver(ObserverMethod(target, selector), name, sender);
    }
    void addObserver(const ObserverMethod& method, const std::string& name, Ref* sender = nullptr);
    void addObserver(Ref* target, const std::string& name, const std::function<void(Ref*)>& handler);
    void removeObserver(Ref* target, const std::string& name);
    // Returns how many were removed.
    int removeAllObservers(Ref* target);

    void postNotification(const std::string& name);
    void postNotification(const std::string& name, Ref* object);

    // Sees every post before its observers do (the desktop runner records them).
    using PostHook = std::function<void(const std::string& name, Ref* object)>;
    void setPostHook(PostHook hook) { postHook_ = std::move(hook); }

    std::size_t observerCount() const;
    std::size_t observerCount(const std::string& name) const;

private:
    NotificationCenter() = default;
    struct Observer;
    // A new observer of `name` for `target`, or null when the target already observes it.
    Observer* addEntry(Ref* target, const std::string& name);
    std::vector<std::shared_ptr<Observer>> observers_;
    PostHook postHook_;
};

}  // namespace engine
