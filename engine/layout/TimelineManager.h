#pragma once
// The timelines of one layout read. The reader hands the manager to the root (kept as the
// root's user object too, so an auto-played timeline runs even when the class does not keep
// the manager). One timeline runs at a time; it advances with the root's frames while the
// root is on the stage and stops when the root is removed with cleanup.
//
// When a timeline ends: its last values are set, the callbacks and sounds due are fired, the
// delegate is told its name, and then the timeline it chains to starts, unless the delegate
// started another one meanwhile.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/layout/Timeline.h"

namespace engine {

class Node;
class TimelineDelegate;

class TimelineManager : public Ref {
public:
    static TimelineManager* create();
    bool init() { return true; }
    ~TimelineManager() override;

    // Starts the named timeline from its beginning (its values at time 0 are set at once),
    // replacing the one running. An unknown name logs and changes nothing.
    void runAnimationsForSequenceNamed(const char* name);
    // The same after `tween` seconds of holding the current values (0: at once).
    void runAnimationsForSequenceNamedTweenDuration(const char* name, float tween);
    // Stops the running timeline where it is; no completion is told.
    void stopAnimations();

    // The running timeline's name, "" when none runs.
    std::string getRunningSequenceName() const;
    bool isRunning() const { return running_ != nullptr; }
    // The name of the timeline that completed last, "" before any.
    const std::string& getLastCompletedSequenceName() const { return lastCompleted_; }

    // Not retained (the delegate is the root or its owner, which keeps the manager).
    // A delegate that is a Ref is watched: once it is freed it is no longer told.
    void setDelegate(TimelineDelegate* delegate);
    TimelineDelegate* getDelegate() const { return delegate_; }

    std::vector<std::string> getSequenceNames() const;
    bool hasSequence(const std::string& name) const { return findTimeline(name) != nullptr; }
    // The duration in seconds, -1 for an unknown name.
    float getSequenceDuration(const std::string& name) const;
    const std::string& getAutoPlaySequenceName() const { return autoPlay_; }

    // --- built by the reader ---
    void setRootNode(Node* root);
    Node* getRootNode() const { return root_.get(); }
    void addTimeline(Timeline timeline);
    void setAutoPlaySequenceName(const std::string& name) { autoPlay_ = name; }
    const Timeline* findTimeline(const std::string& name) const;

    // Advances the running timeline (the root's schedule calls it each frame).
    void step(float dt);

private:
    void start(const Timeline* timeline, float holdTime);
    void applyAt(const Timeline& timeline, float time) const;
    void fireDueEvents(float upTo);
    void complete();
    void scheduleTicks();
    void unscheduleTicks();

    std::vector<std::unique_ptr<Timeline>> timelines_;
    std::string autoPlay_;
    WeakRef<Node> root_;
    TimelineDelegate* delegate_ = nullptr;
    WeakRef<Ref> delegateLife_;
    bool delegateIsRef_ = false;

    const Timeline* running_ = nullptr;
    float elapsed_ = 0.0f;
    float hold_ = 0.0f;
    std::size_t nextCallback_ = 0;
    std::size_t nextSound_ = 0;
    unsigned runSerial_ = 0;
    std::string lastCompleted_;
};

}  // namespace engine
