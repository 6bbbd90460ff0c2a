/*
 * Plays one timeline at a time on a node tree. A tick scheduled on the root advances the clock,
 * sets the tracks' values and fires due sounds and callbacks; at the end the delegate is told and
 * a chained timeline starts. runSerial_ changes whenever a run starts, stops or completes, so code
 * that has called out can tell whether its run is still current. The root must be set before a run
 * starts, or no tick is scheduled.
 */
#include "engine/layout/TimelineManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

const char* const kTickKey = "engine.layout.timeline";

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Clamps before the cast, because eases may overshoot their end values: 300 becomes 255 and -4
// becomes 0 instead of wrapping round.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

void applyFrameValue(Node& node, TimelineProperty property, const float* v, const std::string& frameName) {
    switch (property) {
        case TimelineProperty::POSITION:
            node.setPosition(v[0], v[1]);
            break;
        case TimelineProperty::SCALE:
            node.setScale(v[0], v[1]);
            break;
        case TimelineProperty::ROTATION:
            node.setRotation(v[0]);
            break;
        case TimelineProperty::OPACITY:
            node.setOpacity(toByte(v[0]));
            break;
        case TimelineProperty::COLOR:
            node.setColor(Color3B(toByte(v[0]), toByte(v[1]), toByte(v[2])));
            break;
        case TimelineProperty::VISIBLE:
            node.setVisible(v[0] != 0.0f);
            break;
        case TimelineProperty::SPRITE_FRAME: {
            auto* sprite = dynamic_cast<Sprite*>(&node);
            SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame(frameName);
            // Ticks repeat the same frame name many times, so the sprite is changed only when the
            // frame differs. An unknown frame leaves the current one.
            if (sprite && frame && sprite->getSpriteFrame() != frame) sprite->setSpriteFrame(frame);
            break;
        }
    }
}

// These values cannot be blended: halfway from visible 1 to hidden 0 would be 0.5, which still
// counts as visible.
bool isDiscrete(TimelineProperty property) {
    return property == TimelineProperty::VISIBLE || property == TimelineProperty::SPRITE_FRAME;
}

// Sets the track's value at `time`: held before the first and after the last key frame,
// eased between two.
void applyTrack(const TimelineTrack& track, float time) {
    Node* node = track.node.get();
    if (!node || track.keyframes.empty()) return;
    const auto& frames = track.keyframes;
    // Finds the first key frame strictly later than the time, which relies on the frames being
    // sorted. With keys at 0, 1 and 3, time 2 gives the pair 1 and 3 and progress 0.5, so linear
    // values 10 and 30 yield 20. At exactly time 1 the pair is the same with progress 0.
    auto next = std::upper_bound(frames.begin(), frames.end(), time,
                                 [](float t, const TimelineKeyframe& frame) { return t < frame.time; });
    if (next == frames.begin()) {
        applyFrameValue(*node, track.property, frames.front().values, frames.front().frameName);
        return;
    }
    const TimelineKeyframe& from = *(next - 1);
    if (next == frames.end() || isDiscrete(track.property) || from.easing.kind == EasingKind::INSTANT) {
        applyFrameValue(*node, track.property, from.values, from.frameName);
        return;
    }
    const TimelineKeyframe& to = *next;
    const float span = to.time - from.time;
    const float progress = from.easing.apply(span > 0.0f ? (time - from.time) / span : 1.0f);
    float values[3];
    for (int i = 0; i < 3; ++i) values[i] = lerp(from.values[i], to.values[i], progress);
    applyFrameValue(*node, track.property, values, from.frameName);
}

}  // namespace

TimelineManager* TimelineManager::create() { return createAutoreleased<TimelineManager>(); }

// The root's tick holds the manager weakly, so nothing needs undoing here (the root may be
// the one freeing the manager).
TimelineManager::~TimelineManager() = default;

void TimelineManager::setRootNode(Node* root) { root_.reset(root); }

// The delegate is a raw pointer. If it is also a Ref, delegateLife_ tells whether it still exists;
// delegateIsRef_ separates a Ref that has died from a delegate that never was one, as both give
// null. A delegate that is not a Ref must be cleared here before it is destroyed.
void TimelineManager::setDelegate(TimelineDelegate* delegate) {
    delegate_ = delegate;
    delegateLife_.reset(dynamic_cast<Ref*>(delegate));
    delegateIsRef_ = delegateLife_.get() != nullptr;
}

// Names stay unique, and a replacement keeps the old one's place in the list. Timelines are owned
// through pointers, so running_ stays valid when the vector grows.
void TimelineManager::addTimeline(Timeline timeline) {
    auto owned = std::make_unique<Timeline>(std::move(timeline));
    for (auto& existing : timelines_) {
        if (existing->name == owned->name) {
            log("TimelineManager: timeline \"%s\" given twice; the later one is kept", owned->name.c_str());
            // The assignment below frees the old timeline, so running_ must let go of it first.
            if (running_ == existing.get()) stopAnimations();
            existing = std::move(owned);
            return;
        }
    }
    timelines_.push_back(std::move(owned));
}

const Timeline* TimelineManager::findTimeline(const std::string& name) const {
    for (const auto& timeline : timelines_)
        if (timeline->name == name) return timeline.get();
    return nullptr;
}

std::vector<std::string> TimelineManager::getSequenceNames() const {
    std::vector<std::string> names;
    for (const auto& timeline : timelines_) names.push_back(timeline->name);
    return names;
}

// Unknown names give -1, which a timeline of zero length cannot be confused with.
float TimelineManager::getSequenceDuration(const std::string& name) const {
    const Timeline* timeline = findTimeline(name);
    return timeline ? timeline->duration : -1.0f;
}

std::string TimelineManager::getRunningSequenceName() const { return running_ ? running_->name : std::string(); }

void TimelineManager::runAnimationsForSequenceNamed(const char* name) {
    runAnimationsForSequenceNamedTweenDuration(name, 0.0f);
}

void TimelineManager::runAnimationsForSequenceNamedTweenDuration(const char* name, float tween) {
    const Timeline* timeline = name ? findTimeline(name) : nullptr;
    if (!timeline) {
        log("TimelineManager: no timeline named \"%s\"", name ? name : "(null)");
        return;
    }
    // A negative or non-finite tween counts as 0. The rest becomes a wait before time 0.
    start(timeline, std::isfinite(tween) ? std::max(0.0f, tween) : 0.0f);
}

void TimelineManager::stopAnimations() {
    running_ = nullptr;
    ++runSerial_;
    unscheduleTicks();
}

void TimelineManager::start(const Timeline* timeline, float holdTime) {
    running_ = timeline;
    ++runSerial_;
    elapsed_ = 0.0f;
    hold_ = holdTime;
    nextCallback_ = 0;
    nextSound_ = 0;
    // Without a hold the opening values show at once, not one tick later. With a hold the nodes
    // keep their present look until it runs out.
    if (hold_ <= 0.0f) applyAt(*timeline, 0.0f);
    scheduleTicks();
}

void TimelineManager::applyAt(const Timeline& timeline, float time) const {
    for (const auto& track : timeline.tracks) applyTrack(track, time);
}

void TimelineManager::step(float dt) {
    // Written as a negated comparison so that a NaN step is refused too.
    if (!running_ || !(dt >= 0.0f)) return;
    // A callback or the delegate may drop the last outside reference to this manager; this one
    // keeps it alive until the step returns.
    RefPtr<TimelineManager> keepAlive(this);
    if (hold_ > 0.0f) {
        hold_ -= dt;
        if (hold_ > 0.0f) return;
        // Time beyond the hold is carried into the timeline: with 0.1 left and a step of 0.25,
        // playback begins at 0.15.
        dt = -hold_;
        hold_ = 0.0f;
    }
    elapsed_ += dt;
    const Timeline& timeline = *running_;
    const unsigned serial = runSerial_;
    // Values are sampled no later than the duration, while events are checked against the
    // unclamped clock.
    applyAt(timeline, std::min(elapsed_, timeline.duration));
    fireDueEvents(elapsed_);
    // A callback may have started, stopped or replaced the timeline.
    if (serial != runSerial_ || !running_) return;
    if (elapsed_ >= timeline.duration) complete();
}

// Fires due sounds first, then due callbacks, each list in time order. The cursors make each event
// fire once per run, even when one long step passes several.
void TimelineManager::fireDueEvents(float upTo) {
    const Timeline* timeline = running_;
    const unsigned serial = runSerial_;
    while (nextSound_ < timeline->sounds.size() && timeline->sounds[nextSound_].time <= upTo) {
        const TimelineSound& sound = timeline->sounds[nextSound_++];
        SimpleAudioEngine::getInstance()->playEffect(sound.file.c_str(), false, sound.pitch, sound.pan, sound.gain);
    }
    while (nextCallback_ < timeline->callbacks.size() && timeline->callbacks[nextCallback_].time <= upTo) {
        // The cursor moves before the call, since a callback that starts a run resets it to 0.
        const TimelineCallback& callback = timeline->callbacks[nextCallback_++];
        Ref* target = callback.target.get();
        if (!target || !callback.selector) continue;
        (target->*callback.selector)(root_.get());
        // After a change of run the timeline may be freed and the cursors belong to another run,
        // so neither is touched again.
        if (serial != runSerial_) return;
    }
}

void TimelineManager::complete() {
    // Copied because the delegate may replace this timeline and free its strings.
    const std::string name = running_->name;
    const std::string chainedTo = running_->chainedTo;
    // Cleared before the delegate is told, so it finds nothing running and a run it starts is not
    // wiped out afterwards.
    running_ = nullptr;
    ++runSerial_;
    const unsigned serial = runSerial_;
    lastCompleted_ = name;
    unscheduleTicks();
    if (delegate_ && (!delegateIsRef_ || delegateLife_.get())) delegate_->completedAnimationSequenceNamed(name.c_str());
    // If the delegate started or stopped something, its choice wins and the chain is dropped.
    if (serial != runSerial_ || chainedTo.empty()) return;
    const Timeline* next = findTimeline(chainedTo);
    if (!next) {
        log("TimelineManager: timeline \"%s\" chains to unknown \"%s\"", name.c_str(), chainedTo.c_str());
        return;
    }
    // The chained timeline starts at 0; time past the end of the previous one is not carried over.
    // A timeline that names itself loops this way.
    start(next, 0.0f);
}

void TimelineManager::scheduleTicks() {
    Node* root = root_.get();
    if (!root) return;
    WeakRef<TimelineManager> self(this);
    root->schedule(
        [self](float dt) {
            if (TimelineManager* manager = self.get()) manager->step(dt);
        },
        kTickKey);
}

void TimelineManager::unscheduleTicks() {
    if (Node* root = root_.get()) root->unschedule(kTickKey);
}

}  // namespace engine
