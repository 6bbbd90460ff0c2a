/*
 * Keeps raw pointers that are each owed one release and pays them in order when drained; an object
 * added twice is released twice.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
namespace {
std::vector<Ref*>& pool() {
    static std::vector<Ref*> objects;
    return objects;
}
}  // namespace

void AutoreleasePool::add(Ref* obj) {
    if (obj) pool().push_back(obj);
}

void AutoreleasePool::drain() {
    std::vector<Ref*> batch;
    // Emptying the pool first keeps the loop's list fixed while a release adds new objects.
    batch.swap(pool());
    for (Ref* obj : batch) obj->release();
}

bool AutoreleasePool::contains(const Ref* obj) {
    const auto& p = pool();
    return std::find(p.begin(), p.end(), obj) != p.end();
}

size_t AutoreleasePool::size() { return pool().size(); }

}  // namespace engine
