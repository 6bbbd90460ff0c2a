/*
 * Counts an object's owners, deletes it when the last one lets go, and flips the flag that weak
 * pointers watch.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

Ref::~Ref() {
    if (life_) *life_ = false;
}

void Ref::retain() { ++refCount_; }

void Ref::release() {
    if (refCount_ == 0) {
        log("Ref::release on a dead object %p", static_cast<void*>(this));
        return;
    }
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

const std::shared_ptr<bool>& Ref::lifeToken() {
    // Made on first request, so an object nobody observes costs no extra allocation.
    if (!life_) life_ = std::make_shared<bool>(true);
    return life_;
}

}  // namespace engine
