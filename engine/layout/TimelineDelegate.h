#pragma once
// Told each time a timeline of a layout completes: auto-played, started by code or chained.
namespace engine {

class TimelineDelegate {
public:
    virtual ~TimelineDelegate() = default;
    virtual void completedAnimationSequenceNamed(const char* name) = 0;
};

}  // namespace engine
