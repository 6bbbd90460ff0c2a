#pragma once
// Timers and per-frame updates, run once a frame by the director.
//
// Rules:
// - One timer per (target, selector) or (target, key): scheduling it again only changes the
//   interval; the remaining runs, the delay and the time already counted stay.
// - A timer fires at most once a frame; whole intervals missed in a long frame are dropped.
// - `repeat` counts runs after the first (REPEAT_FOREVER for no end). The first run comes
//   `delay` seconds after scheduling (one interval later when there is no delay).
// - A timer scheduled during the frame's update phase (even one that replaces itself from
//   inside its own call) first counts time in the next frame.
// - A target that is a Ref is kept alive for the length of each call, whatever class the
//   pointer passed names; any other object is only an identity. A bare void* is refused at
//   compile time, since it no longer says whether the object is a Ref.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/RetiredEntries.h"
#include "engine/scene/Selectors.h"

namespace engine {

class Scheduler {
public:
    static constexpr unsigned REPEAT_FOREVER = 0xfffffffeU;
    static constexpr int PRIORITY_SYSTEM = -2147483647 - 1;
    static constexpr int PRIORITY_NON_SYSTEM_MIN = PRIORITY_SYSTEM + 1;

    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs per-frame updates (by priority), then timers (in the order they were made).
    void update(float dt);

    // Member-function timers of a Ref target, the method one of the target's class or of a base
    // of it; the target is kept alive during each call.
    template <class Target, class Owner>
    requires RunsMethodsOf<Target, Owner>
    void schedule(void (Owner::*selector)(float), Target* target, float interval, unsigned repeat, float delay,
                  bool paused) {
        schedule(ScheduleMethod(target, selector), interval, repeat, delay, paused);
    }
    template <class Target, class Owner>
    requires RunsMethodsOf<Target, Owner>
    void schedule(void (Owner::*selector)(float), Target* target, float interval, bool paused) {
        schedule(ScheduleMethod(target, selector), interval, REPEAT_FOREVER, 0.0f, paused);
    }
    template <class Target, class Owner>
    requires RunsMethodsOf<Target, Owner>
    void unschedule(void (Owner::*selector)(float), Target* target) {
        unscheduleTimer(static_cast<const Ref*>(target), storedMethod<Target>(selector), {});
    }
    template <class Target, class Owner>
    requires RunsMethodsOf<Target, Owner>
    bool isScheduled(void (Owner::*selector)(float), const Target* target) const {
        return findTimer(static_cast<const Ref*>(target), storedMethod<Target>(selector), {}) != nullptr;
    }

    // The same for a pair already made.
    void schedule(const ScheduleMethod& method, float interval, unsigned repeat, float delay, bool paused);
    void unschedule(const ScheduleMethod& method) { unscheduleTimer(method.target(), method.method(), {}); }
    bool isScheduled(const ScheduleMethod& method) const {
        return findTimer(method.target(), method.method(), {}) != nullptr;
    }

    // Function timers keyed by (target, key); a target that is not a Ref is only an identity
    // (the HTTP client polls this way).
    template <class T>
    void schedule(const Callback& callback, T* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key) {
        scheduleFunction(callback, identityOf(target), keepAliveOf(target), interval, repeat, delay, paused, key);
    }
    template <class T>
    void schedule(const Callback& callback, T* target, float interval, bool paused, const std::string& key) {
        schedule(callback, target, interval, REPEAT_FOREVER, 0.0f, paused, key);
    }
    void schedule(const Callback&, void*, float, unsigned, float, bool, const std::string&) = delete;
    void schedule(const Callback&, void*, float, bool, const std::string&) = delete;
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // A per-frame update of the target (one per target; scheduling again changes the priority).
    template <class T>
    void scheduleUpdate(const Callback& callback, T* target, int priority, bool paused) {
        scheduleUpdateFunction(callback, identityOf(target), keepAliveOf(target), priority, paused);
    }
    void scheduleUpdate(const Callback&, void*, int, bool) = delete;
    void unscheduleUpdate(const void* target);

    void unscheduleAllForTarget(const void* target);
    // Everything, system updates included (tests and director reset).
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Counts for tests and benchmarks.
    std::size_t timerCount() const;
    std::size_t updateCount() const;

private:
    struct Timer;
    // A Ref is known by its Ref address, as unscheduling and pausing by a Ref* find it.
    template <class T>
    static void* identityOf(T* target) {
        if constexpr (std::is_base_of_v<Ref, T>)
            return static_cast<Ref*>(target);
        else
            return target;
    }
    // The target as a Ref when it is one (the same object whatever class the pointer names).
    template <class T>
    static Ref* keepAliveOf(T* target) {
        if constexpr (std::is_base_of_v<Ref, T>)
            return target;
        else if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<Ref*>(target);
        else
            return nullptr;
    }
    void scheduleFunction(const Callback& callback, void* target, Ref* keepAlive, float interval, unsigned repeat,
                          float delay, bool paused, const std::string& key);
    void scheduleUpdateFunction(const Callback& callback, void* target, Ref* keepAlive, int priority, bool paused);
    struct UpdateEntry;
    Timer* findTimer(const void* target, ScheduleMethod::Stored selector, const std::string& key) const;
    void addTimer(std::unique_ptr<Timer> timer, bool paused);
    void unscheduleTimer(const void* target, ScheduleMethod::Stored selector, const std::string& key);
    void addUpdate(const Callback& callback, void* target, Ref* keepAlive, int priority, bool paused);
    void runUpdates(float dt);
    void runTimers(float dt);
    void fire(Timer& timer, float dt);
    // Marks a timer or update entry removed and hands over its function, to be let go once the
    // bookkeeping is done (letting go may free other nodes, which unschedule theirs).
    template <class Entry>
    [[nodiscard]] Callback markRetired(Entry& entry);
    [[nodiscard]] Callback retire(Timer& timer);  // also forgets it in its target's list
    void dropRetired();
    void dropRetiredWhenDue() {
        if (retired_.dueAfterRemoval()) dropRetired();
    }

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    std::unordered_set<const void*> pausedTargets_;
    // The live timers and update of each target, so that a target's own are found without a walk.
    std::unordered_map<const void*, std::vector<Timer*>> timersOf_;
    std::unordered_map<const void*, UpdateEntry*> updateOf_;
    RetiredEntries retired_;
};

}  // namespace engine
