#pragma once
// Hands work from any thread to the frame-loop thread. The director runs it at the
// start of the next frame, and also while the frame loop is stopped.
#include <cstddef>
#include <functional>

namespace engine {

class MainThreadQueue {
public:
    static void post(std::function<void()> work);
    // Runs everything queued so far on the calling (frame-loop) thread; returns how many ran.
    static size_t runPending();
    static size_t pendingCount();
    // Drops everything queued without running it (tests: no work outlives its test).
    static void discardPending();
    // Blocks until something is queued or the timeout passes (the runner's idle wait).
    static bool waitForWork(int timeoutMs);
};

}  // namespace engine
