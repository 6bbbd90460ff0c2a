#pragma once
// The frame's update phase (schedules, then actions). Work started during an update
// phase waits for the next frame; work started before it (input, scene swaps, the
// main-thread queue, code between frames) counts the current frame's delta.
#include <cstdint>

namespace engine {

class UpdatePhase {
public:
    // Marks the update phase of a new frame; nested guards join the outer one.
    class Guard {
    public:
        Guard();
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
    };

    // Index of the last update phase begun (0 before the first).
    static uint64_t currentFrame();
    // The first frame whose update phase new work takes part in.
    static uint64_t startFrameForNewWork() { return currentFrame() + 1; }
    static bool inUpdate();
};

}  // namespace engine
