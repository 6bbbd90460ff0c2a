/*
 * Runs child actions in order, side by side or repeatedly, by translating the parent's time into
 * each child's own progress. Sequence, Spawn and Repeat do this in update, so they can be nested
 * in one another, while RepeatForever works in step with a clock of its own. A child that ends
 * gets a start, a final update at 1 and a stop, in that order. A child's callback may stop the
 * parent, so the parent checks its target after such updates and leaves at once if it is null.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
// Child ends use the same tolerance as the interval itself, so both agree on when a time has been
// reached.
constexpr double kEps = ActionInterval::TIME_EPSILON;

// Entries up to the first null, as the usual null-terminated form.
std::vector<FiniteTimeAction*> upToNull(std::initializer_list<FiniteTimeAction*> list) {
    std::vector<FiniteTimeAction*> out;
    for (FiniteTimeAction* a : list) {
        if (!a) break;
        out.push_back(a);
    }
    return out;
}

template <class T, class... Args>
T* make(Args&&... args) {
    return createAutoreleasedWith<T>([&](T& action) { return action.initWithActions(std::forward<Args>(args)...); });
}

// Refuses an empty list or one holding a null, with a log line naming the action.
bool isUsableList(const char* owner, const std::vector<FiniteTimeAction*>& actions) {
    // A list that began with null arrives here empty, having been cut by upToNull.
    if (actions.empty()) {
        log("%s::create: no actions", owner);
        return false;
    }
    if (std::find(actions.begin(), actions.end(), nullptr) != actions.end()) {
        log("%s::create: null action", owner);
        return false;
    }
    return true;
}

// Each child is cloned too, so the copy shares no running state with the original.
template <class Entry>
std::vector<FiniteTimeAction*> clones(const std::vector<Entry>& entries) {
    std::vector<FiniteTimeAction*> out;
    for (const Entry& e : entries) out.push_back(e.action->clone());
    return out;
}
}  // namespace

// --- Sequence ---

Sequence* Sequence::createWithList(std::initializer_list<FiniteTimeAction*> actions) {
    // Here a null ends the list: a, null, b gives a sequence of a alone. The vector form refuses
    // the same three entries.
    return create(upToNull(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return make<Sequence>(actions); }

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    if (!isUsableList("Sequence", actions)) return false;
    double total = 0.0;
    for (FiniteTimeAction* a : actions) {
        // Durations 1, 0, 2 give starts 0, 1, 1 and a total of 3. Durations are read once, here; a
        // child's later change would not move the starts.
        steps_.push_back(Step{RefPtr<FiniteTimeAction>(a), total});
        total += static_cast<double>(a->getDuration());
    }
    ActionInterval::initWithDuration(static_cast<float>(total));
    return true;
}

Sequence::~Sequence() = default;

Sequence* Sequence::clone() const { return create(clones(steps_)); }

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The first child is not started here but in the first update, and every later one when its
    // turn comes.
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Children before current_ were stopped when they ended, and later ones never started, so only
    // the one in progress needs a stop.
    if (currentStarted_ && current_ < steps_.size()) steps_[current_].action->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// With durations 1, 0, 2 and t 0.5 the time is 1.5: the first two children start if needed, finish
// and stop, and the third starts and gets 0.5 / 2 = 0.25, all in one call. A long frame therefore
// skips no child.
void Sequence::update(float t) {
    if (!target_) return;
    const double total = static_cast<double>(duration_);
    // At the end the total is taken as it is, so the last child is sure to reach its end.
    const double time = t >= 1.0f ? total : static_cast<double>(t) * total;
    while (current_ < steps_.size()) {
        // Keeps the child alive if its own callback releases this sequence.
        RefPtr<FiniteTimeAction> step = steps_[current_].action;
        if (!currentStarted_) {
            step->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double d = static_cast<double>(step->getDuration());
        const double local = time - steps_[current_].start;
        if (local + kEps < d) {
            // A child may start up to the tolerance early, which makes its local time slightly
            // negative; the clamp keeps progress from going below 0.
            step->update(static_cast<float>(std::max(0.0, local / d)));
            return;
        }
        // This step ends now; the next starts in this same update.
        step->update(1.0f);
        if (!target_) return;  // stopped from inside the step
        step->stop();
        // Cleared so that a later stop of the sequence does not stop this child again.
        currentStarted_ = false;
        ++current_;
    }
}

// --- Spawn ---

Spawn* Spawn::createWithList(std::initializer_list<FiniteTimeAction*> actions) { return create(upToNull(actions)); }

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return make<Spawn>(actions); }

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    if (!isUsableList("Spawn", actions)) return false;
    float longest = 0.0f;
    for (FiniteTimeAction* a : actions) {
        parts_.push_back(Part{RefPtr<FiniteTimeAction>(a), true});  // nothing to stop before the start
        longest = std::max(longest, a->getDuration());
    }
    ActionInterval::initWithDuration(longest);
    return true;
}

Spawn::~Spawn() = default;

Spawn* Spawn::clone() const { return create(clones(parts_)); }

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Clearing the flags lets the same Spawn run again, for example inside a Repeat; update would
    // otherwise pass over every part.
    for (Part& p : parts_) p.finished = false;
    for (Part& p : parts_) p.action->startWithTarget(target);
}

void Spawn::stop() {
    for (Part& p : parts_)
        if (!p.finished) p.action->stop();
    for (Part& p : parts_) p.finished = true;
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (!target_) return;
    const double time =
        t >= 1.0f ? static_cast<double>(duration_) : static_cast<double>(t) * static_cast<double>(duration_);
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (parts_[i].finished) continue;
        RefPtr<FiniteTimeAction> a = parts_[i].action;
        const double d = static_cast<double>(a->getDuration());
        // With durations 1 and 3 at time 1.5, the first part ends and the second gets 0.5. A
        // zero-length part always lands in this branch, so the division below has a positive
        // divisor.
        if (time + kEps >= d) {
            a->update(1.0f);
            // A null target means stop has already run and dealt with all the parts, this one
            // included.
            if (!target_) return;
            a->stop();
            parts_[i].finished = true;
        } else {
            a->update(static_cast<float>(time / d));
            if (!target_) return;
        }
    }
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleasedWith<Repeat>(&Repeat::initWithAction, action, times);
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat::create: null action");
        return false;
    }
    inner_.reset(action);
    times_ = times;
    // With times 0 the duration is 0 and the loop in update is never entered, so the inner action
    // does not start.
    ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
    return true;
}

Repeat::~Repeat() = default;

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

// With an inner duration of 1, 3 times and t 0.5, the time is 1.5: round 0 ends, round 1 starts
// and gets 0.5. One update may finish several rounds.
void Repeat::update(float t) {
    if (!target_) return;
    const double innerDuration = static_cast<double>(inner_->getDuration());
    const double time =
        t >= 1.0f ? static_cast<double>(duration_) : static_cast<double>(t) * static_cast<double>(duration_);
    // Holds the inner action through its callbacks, even if one of them releases this Repeat.
    RefPtr<FiniteTimeAction> keep = inner_;
    while (completed_ < times_) {
        if (!innerRunning_) {
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
        const double local = time - static_cast<double>(completed_) * innerDuration;
        // An inner action of zero length fails this test each time, so all its rounds run in a
        // single update.
        if (innerDuration > 0.0 && local + kEps < innerDuration) {
            inner_->update(static_cast<float>(std::max(0.0, local / innerDuration)));
            return;
        }
        inner_->update(1.0f);
        if (!target_) return;
        inner_->stop();
        innerRunning_ = false;
        ++completed_;
    }
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleasedWith<RepeatForever>(&RepeatForever::initWithAction, action);
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action) {
        log("RepeatForever::create: null action");
        return false;
    }
    inner_.reset(action);
    // The duration is that of one round; it does not end the action, since isDone stays false.
    ActionInterval::initWithDuration(action->getDuration());
    return true;
}

RepeatForever::~RepeatForever() = default;

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    innerElapsed_ = 0.0;
    // Unlike Repeat, the inner action starts right away, and step restarts it after every round.
    // It is therefore running between steps, and stop can end it without a flag.
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    RefPtr<ActionInterval> keep = inner_;
    const double d = static_cast<double>(inner_->getDuration());
    innerElapsed_ += static_cast<double>(dt);
    if (d <= 0.0) {
        // A zero-length body runs once a frame.
        inner_->update(1.0f);
        if (!target_) return;
        inner_->stop();
        inner_->startWithTarget(target_);
        innerElapsed_ = 0.0;
        return;
    }
    // With a round of 0.5, 0.4 elapsed and dt 0.7, the clock reads 1.1: two rounds end and 0.1 is
    // left, so the new round gets progress 0.2. Carrying the remainder over keeps the rhythm
    // independent of the frame rate.
    while (innerElapsed_ + kEps >= d) {
        inner_->update(1.0f);
        if (!target_) return;
        inner_->stop();
        innerElapsed_ -= d;
        // A round that ended within the tolerance leaves a tiny negative rest, which must not
        // become negative progress.
        if (innerElapsed_ < 0.0) innerElapsed_ = 0.0;
        inner_->startWithTarget(target_);
    }
    inner_->update(static_cast<float>(innerElapsed_ / d));
}

}  // namespace engine
