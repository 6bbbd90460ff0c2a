#pragma once
#include <cstddef>

namespace engine {
class Ref;

// One process-wide pool; the director drains it at the end of every frame.
class AutoreleasePool {
public:
    static void add(Ref* obj);
    // Releases every object added so far; objects added while draining wait for the next drain.
    static void drain();
    static bool contains(const Ref* obj);
    static std::size_t size();
};

}  // namespace engine
