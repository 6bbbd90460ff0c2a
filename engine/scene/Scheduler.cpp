/*
 * Keeps two lists, timers and per-frame updates, and calls those that are due once a frame from
 * update(). The lists own the entries, while the maps by target hold raw pointers to the live
 * ones, so both must change together. Removal only flags an entry, takes it out of the maps and
 * moves its function out. The flagged entry leaves its list later, in dropRetired, because a
 * callback may remove entries while the lists are being walked. The set of paused targets is
 * shared by timers and updates.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/UpdatePhase.h"

namespace engine {
namespace {
// Frame sums drift in float; times this close to a deadline count as reached.
constexpr double kTimeEpsilon = 1e-4;
}  // namespace

// A timer is identified by its target plus either a selector or a key. With a selector set, key
// and callback stay empty.
struct Scheduler::Timer {
    // Negative intervals and delays count as none.
    Timer(void* timerTarget, float timerInterval, unsigned timerRepeat, float timerDelay)
        : target(timerTarget),
          interval(static_cast<double>(std::max(0.0f, timerInterval))),
          delay(static_cast<double>(std::max(0.0f, timerDelay))),
          repeat(timerRepeat) {}

    void* target = nullptr;
    Ref* keepAlive = nullptr;  // the target as a Ref, when it is one
    ScheduleMethod::Stored selector = nullptr;
    std::string key;
    Callback callback;
    double interval = 0.0;
    double delay = 0.0;
    unsigned repeat = REPEAT_FOREVER;
    unsigned timesExecuted = 0;
    double elapsed = 0.0;
    // True until the initial delay has run out; from then on elapsed is measured against interval.
    bool useDelay = false;
    bool removed = false;
    uint64_t startFrame = 0;
};

struct Scheduler::UpdateEntry {
    void* target = nullptr;
    Ref* keepAlive = nullptr;
    Callback callback;
    int priority = 0;
    bool removed = false;
    uint64_t startFrame = 0;
    unsigned long long order = 0;
};

Scheduler::Scheduler() = default;
// Defined here because the unique_ptr members need the full Timer and UpdateEntry types, which the
// header only declares.
Scheduler::~Scheduler() = default;

// A null selector means a search by key, and then selector timers are passed over. Retired timers
// are not found, as they have already left timersOf_.
Scheduler::Timer* Scheduler::findTimer(const void* target, ScheduleMethod::Stored selector,
                                       const std::string& key) const {
    const auto it = timersOf_.find(target);
    if (it == timersOf_.end()) return nullptr;
    for (Timer* t : it->second)
        if (selector ? t->selector == selector : (t->selector == nullptr && t->key == key)) return t;
    return nullptr;
}

template <class Entry>
Scheduler::Callback Scheduler::markRetired(Entry& entry) {
    entry.removed = true;
    retired_.retired();
    return std::move(entry.callback);
}

Scheduler::Callback Scheduler::retire(Timer& timer) {
    if (const auto it = timersOf_.find(timer.target); it != timersOf_.end()) {
        // The list entry goes first and an emptied list goes with it, so a target in timersOf_ has
        // at least one live timer.
        std::erase(it->second, &timer);
        if (it->second.empty()) timersOf_.erase(it);
    }
    return markRetired(timer);
}

void Scheduler::addTimer(std::unique_ptr<Timer> timer, bool paused) {
    if (Timer* existing = findTimer(timer->target, timer->selector, timer->key)) {
        // Only the interval changes: no reset, no extra run.
        existing->interval = timer->interval;
        // The new callback, repeat, delay and paused flag are ignored too.
        return;
    }
    // Pausing works on the whole target: its other timers and its update stop as well. Passing
    // false does not resume a target that is already paused.
    if (paused) pausedTargets_.insert(timer->target);
    timer->useDelay = timer->delay > 0.0;
    timer->startFrame = UpdatePhase::startFrameForNewWork();
    // The raw pointer stays valid when timers_ grows, since only the unique_ptr moves and not the
    // Timer.
    timersOf_[timer->target].push_back(timer.get());
    timers_.push_back(std::move(timer));
    retired_.added();
}

void Scheduler::schedule(const ScheduleMethod& method, float interval, unsigned repeat, float delay, bool paused) {
    Ref* target = method.target();
    const ScheduleMethod::Stored selector = method.method();
    if (!ENGINE_ASSERT(selector && target, "Scheduler::schedule: selector and target are required")) return;
    auto timer = std::make_unique<Timer>(target, interval, repeat, delay);
    timer->keepAlive = target;
    timer->selector = selector;
    addTimer(std::move(timer), paused);
}

void Scheduler::scheduleFunction(const Callback& callback, void* target, Ref* keepAlive, float interval,
                                 unsigned repeat, float delay, bool paused, const std::string& key) {
    if (!ENGINE_ASSERT(callback && target, "Scheduler::schedule: callback and target are required")) return;
    if (key.empty()) {
        log("Scheduler::schedule: a function needs a key");
        return;
    }
    auto timer = std::make_unique<Timer>(target, interval, repeat, delay);
    timer->keepAlive = keepAlive;
    timer->key = key;
    timer->callback = callback;
    addTimer(std::move(timer), paused);
}

void Scheduler::unschedule(const std::string& key, const void* target) { unscheduleTimer(target, nullptr, key); }

void Scheduler::unscheduleTimer(const void* target, ScheduleMethod::Stored selector, const std::string& key) {
    Timer* t = findTimer(target, selector, key);
    if (!t) return;
    // Held until the function returns, so whatever the callback captured is destroyed after the
    // maps and lists are consistent again.
    const Callback gone = retire(*t);
    dropRetiredWhenDue();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(target, nullptr, key) != nullptr;
}

void Scheduler::addUpdate(const Callback& callback, void* target, Ref* keepAlive, int priority, bool paused) {
    static unsigned long long nextOrder = 1;
    if (const auto it = updateOf_.find(target); it != updateOf_.end()) {
        // Callback and paused flag of the repeated call are ignored. A priority changed from
        // inside an update callback affects the order from the next frame, as runUpdates has
        // already sorted its list.
        it->second->priority = priority;
        return;
    }
    if (paused) pausedTargets_.insert(target);
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->keepAlive = keepAlive;
    entry->callback = callback;
    entry->priority = priority;
    entry->startFrame = UpdatePhase::startFrameForNewWork();
    entry->order = nextOrder++;
    updateOf_[target] = entry.get();
    updates_.push_back(std::move(entry));
    retired_.added();
}

void Scheduler::scheduleUpdateFunction(const Callback& callback, void* target, Ref* keepAlive, int priority,
                                       bool paused) {
    if (!ENGINE_ASSERT(callback && target, "Scheduler::scheduleUpdate: callback and target are required")) return;
    addUpdate(callback, target, keepAlive, priority, paused);
}

void Scheduler::unscheduleUpdate(const void* target) {
    const auto it = updateOf_.find(target);
    if (it == updateOf_.end()) return;
    const Callback gone = markRetired(*it->second);
    updateOf_.erase(it);
    dropRetiredWhenDue();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    std::vector<Callback> gone;
    if (const auto it = timersOf_.find(target); it != timersOf_.end()) {
        // Uses markRetired and not retire, which would erase from the very list this loop is
        // walking.
        for (Timer* t : it->second) gone.push_back(markRetired(*t));
        timersOf_.erase(it);
    }
    if (const auto it = updateOf_.find(target); it != updateOf_.end()) {
        gone.push_back(markRetired(*it->second));
        updateOf_.erase(it);
    }
    if (!gone.empty()) dropRetiredWhenDue();
}

void Scheduler::unscheduleAll() {
    std::vector<Callback> gone;
    // Entries already flagged are skipped, so retired_ is told of each removal once.
    for (auto& t : timers_)
        if (!t->removed) gone.push_back(markRetired(*t));
    for (auto& u : updates_)
        if (!u->removed) gone.push_back(markRetired(*u));
    timersOf_.clear();
    updateOf_.clear();
    pausedTargets_.clear();
    dropRetiredWhenDue();
}

void Scheduler::pauseTarget(const void* target) { pausedTargets_.insert(target); }

void Scheduler::resumeTarget(const void* target) { pausedTargets_.erase(target); }

bool Scheduler::isTargetPaused(const void* target) const {
    // The set keeps its buckets once it has grown: asked first, an empty one costs no lookup.
    return !pausedTargets_.empty() && pausedTargets_.count(target) > 0;
}

std::size_t Scheduler::timerCount() const {
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->removed; }));
}

std::size_t Scheduler::updateCount() const {
    return static_cast<std::size_t>(
        std::count_if(updates_.begin(), updates_.end(), [](const auto& u) { return !u->removed; }));
}

// Destroys the flagged entries. This must not happen during a walk, where runUpdates and runTimers
// hold raw pointers and a fixed count.
void Scheduler::dropRetired() {
    retired_.dropped();
    std::erase_if(timers_, [](const auto& t) { return t->removed; });
    std::erase_if(updates_, [](const auto& u) { return u->removed; });
}

void Scheduler::fire(Timer& timer, float dt) {
    // Holds a Ref target until the call is over, even if the callback releases it. For a target
    // that is not a Ref this is null and holds nothing.
    RefPtr<Ref> keep(timer.keepAlive);
    ++timer.timesExecuted;
    // With repeat = 2, the third run makes timesExecuted 3 > 2 and is the last; repeat = 0 gives a
    // single run.
    const bool last = timer.repeat != REPEAT_FOREVER && timer.timesExecuted > timer.repeat;
    // Removed before the call, so that the call may schedule the same function anew.
    if (timer.selector) {
        const auto selector = timer.selector;
        if (last) (void)retire(timer);
        (static_cast<Ref*>(timer.target)->*selector)(dt);
    } else {
        // A copy: the call may replace or remove this timer's function.
        const Callback callback = last ? retire(timer) : timer.callback;
        // The callback receives the frame's dt, not the time since its previous run.
        callback(dt);
    }
}

void Scheduler::update(float dt) {
    UpdatePhase::Guard phase;
    {
        // Ends before dueAfterWalk is asked, so entries retired by callbacks are dropped only when
        // both walks are over.
        const RetiredEntries::Walk walk(retired_);
        runUpdates(dt);
        runTimers(dt);
    }
    if (retired_.dueAfterWalk()) dropRetired();
}

void Scheduler::runUpdates(float dt) {
    // By priority; entries added during this update wait for the next frame.
    const uint64_t frame = UpdatePhase::currentFrame();
    // A separate list of pointers, because callbacks may add to updates_ and reallocate it.
    std::vector<UpdateEntry*> updates;
    updates.reserve(updates_.size());
    for (auto& u : updates_)
        if (!u->removed && u->startFrame <= frame) updates.push_back(u.get());
    // Lower numbers run first, so PRIORITY_SYSTEM leads; equal priorities keep the order in which
    // they were added.
    std::stable_sort(updates.begin(), updates.end(),
                     [](const UpdateEntry* a, const UpdateEntry* b) { return a->priority < b->priority; });
    for (UpdateEntry* u : updates) {
        // Checked again here because an earlier callback in this frame may have removed the entry
        // or paused its target.
        if (u->removed || isTargetPaused(u->target)) continue;
        RefPtr<Ref> keep(u->keepAlive);
        // A copy, since a callback that unschedules its own update moves the function out of the
        // entry while it is running.
        const Callback callback = u->callback;
        callback(dt);
    }
}

void Scheduler::runTimers(float dt) {
    // In the order they were made; the list may grow while we walk it.
    const uint64_t frame = UpdatePhase::currentFrame();
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer* t = timers_[i].get();
        // A paused timer gathers no time, so after resuming it continues from where it stopped.
        if (t->removed || t->startFrame > frame || isTargetPaused(t->target)) continue;
        t->elapsed += static_cast<double>(dt);
        if (t->useDelay) {
            // With a delay of 0.5, an elapsed 0.49995 already counts as reached.
            if (t->elapsed + kTimeEpsilon < t->delay) continue;
            // Time beyond the delay counts towards the first interval: delay 1.0 and elapsed 1.2
            // leave 0.2.
            t->elapsed -= t->delay;
            t->useDelay = false;
        } else {
            if (t->elapsed + kTimeEpsilon < t->interval) continue;
            // With interval 0.5 and elapsed 1.7, this leaves 1.2; the step below takes off two
            // more whole intervals, leaving 0.2 and one run. An interval of 0 skips that division
            // and fires every frame.
            t->elapsed -= t->interval;
        }
        // At most one run a frame: whole intervals missed in a long frame are dropped.
        if (t->interval > 0.0 && t->elapsed + kTimeEpsilon >= t->interval)
            t->elapsed -= std::floor((t->elapsed + kTimeEpsilon) / t->interval) * t->interval;
        // Firing slightly early through the epsilon leaves a tiny negative rest, which is cleared
        // here.
        if (t->elapsed < 0.0) t->elapsed = 0.0;
        fire(*t, dt);
    }
}

}  // namespace engine
