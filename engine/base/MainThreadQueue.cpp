/*
 * Passes work between threads through one process-wide queue under one mutex. post() appends and
 * wakes waiters; runPending() takes the whole batch and runs it in posting order.
 */
#include "engine/base/MainThreadQueue.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace engine {
namespace {
struct Queue {
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<std::function<void()>> items;
};
Queue& queue() {
    static Queue q;
    return q;
}
}  // namespace

void MainThreadQueue::post(std::function<void()> work) {
    auto& q = queue();
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        q.items.push_back(std::move(work));
    }
    q.cv.notify_all();
}

size_t MainThreadQueue::runPending() {
    auto& q = queue();
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        // Swapping lets the work run without the lock, so it may itself call post(); what it posts
        // waits for the next runPending().
        batch.swap(q.items);
    }
    for (auto& work : batch)
        if (work) work();
    return batch.size();
}

size_t MainThreadQueue::pendingCount() {
    auto& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.items.size();
}

void MainThreadQueue::discardPending() {
    // Declared outside the locked block, so the dropped functions, and whatever they captured, are
    // destroyed after the mutex is released.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(queue().mutex);
        dropped.swap(queue().items);
    }
}

bool MainThreadQueue::waitForWork(int timeoutMs) {
    auto& q = queue();
    std::unique_lock<std::mutex> lock(q.mutex);
    return q.cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !q.items.empty(); });
}

}  // namespace engine
