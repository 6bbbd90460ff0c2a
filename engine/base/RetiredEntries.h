#pragma once
// The scheduler, the action manager and the event dispatcher keep entries by target in lists that
// may lose entries from inside a walk over them (a callback removes its own node). So a removal
// lets go at once of what the entry holds (function, action, listener) but only marks the entry;
// the owner drops marked entries by one rule, kept here: never during a walk, at the end of the
// outermost walk, and between walks once the marked entries are as many as the live ones. A
// subtree's or a screen's nodes leaving one by one thus cost a pass over each list per doubling.
#include <algorithm>
#include <cstddef>

namespace engine {

class RetiredEntries {
public:
    // Held for the length of a walk over the list (walks nest).
    class Walk {
    public:
        explicit Walk(RetiredEntries& entries) : entries_(entries) { ++entries_.walks_; }
        ~Walk() { --entries_.walks_; }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        RetiredEntries& entries_;
    };

    void added() { ++live_; }
    void retired(std::size_t count = 1) {
        live_ -= std::min(live_, count);
        marked_ += count;
    }
    void retiredAll() {
        marked_ += live_;
        live_ = 0;
    }
    bool walking() const { return walks_ > 0; }

    // Whether the owner drops its marked entries now, after a removal or after its walk.
    bool dueAfterRemoval() const { return walks_ == 0 && marked_ > 0 && marked_ >= live_; }
    bool dueAfterWalk() const { return walks_ == 0 && marked_ > 0; }
    void dropped() { marked_ = 0; }

private:
    std::size_t live_ = 0;
    std::size_t marked_ = 0;
    int walks_ = 0;
};

}  // namespace engine
