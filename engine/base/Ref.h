#pragma once
// Reference counting.
//
// Ownership rules:
// - A new Ref starts with a count of 1, owned by whoever called `new`.
// - `create()` functions hand that first reference to the AutoreleasePool, which
//   releases it when the pool drains (end of each frame, or drain() in tests).
//   An object that nobody retained before the drain dies there.
// - A parent retains each child while it is attached; removing the child releases it.
// - `retain()`/`release()` pair up for any other holder; RefPtr does it for you. Its
//   constructor from a raw pointer retains and is explicit; a new object's first reference is
//   taken over with adoptRef(new T) or made at once with makeRef<T>(init arguments).
// - WeakRef observes an object without owning it; it reads null once the object died.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    // Hands one reference to the current autorelease pool.
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

    // Shared flag that flips to false when this object is destroyed (backs WeakRef).
    const std::shared_ptr<bool>& lifeToken();

protected:
    Ref() = default;

private:
    unsigned refCount_ = 1;
    std::shared_ptr<bool> life_;
};

// A non-owning pointer that knows when its target has been destroyed.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target) { reset(target); }  // NOLINT(google-explicit-constructor)
    void reset(T* target) {
        ptr_ = target;
        life_ = target ? std::weak_ptr<bool>(static_cast<Ref*>(target)->lifeToken()) : std::weak_ptr<bool>();
    }
    T* get() const {
        auto alive = life_.lock();
        return (alive && *alive) ? ptr_ : nullptr;
    }
    bool expired() const { return get() == nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<bool> life_;
};

// An owning intrusive pointer: retains on construction from a raw pointer and on assignment,
// releases on reset.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    explicit RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    // Takes over the reference the caller holds (a new object's first one) without retaining.
    static RefPtr adopt(T* p) {
        RefPtr owner;
        owner.p_ = p;
        return owner;
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~RefPtr() {
        if (p_) p_->release();
    }
    // Safe on itself: reset() retains the new object before it releases the old one.
    RefPtr& operator=(const RefPtr& o) {  // NOLINT(bugprone-unhandled-self-assignment)
        reset(o.p_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            T* old = p_;
            p_ = o.p_;
            o.p_ = nullptr;
            if (old) old->release();
        }
        return *this;
    }
    // Retains `p`, as reset(p) does.
    RefPtr& operator=(T* p) {
        reset(p);
        return *this;
    }
    void reset(T* p = nullptr) {
        if (p) p->retain();
        T* old = p_;
        p_ = p;
        if (old) old->release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(std::nullptr_t) const { return p_ == nullptr; }

private:
    T* p_ = nullptr;
};

// The strong reference that takes over `p`'s first reference: RefPtr<T> owner = adoptRef(new T).
template <class T>
RefPtr<T> adoptRef(T* p) {
    return RefPtr<T>::adopt(p);
}

// A new T after its init step, still holding its first reference; null (and nothing leaked)
// when init refuses. `init` is a member function called with `args` (such as
// &Animate::initWithAnimation) or a callable taking the new object.
template <class T, class Init, class... Args>
T* newInitialised(Init&& init, Args&&... args) {
    T* obj = new (std::nothrow) T();
    if (obj && std::invoke(std::forward<Init>(init), *obj, std::forward<Args>(args)...)) return obj;
    delete obj;
    return nullptr;
}

// The `create` convention: allocate, init, hand to the pool.
template <class T, class Init, class... Args>
T* createAutoreleasedWith(Init&& init, Args&&... args) {
    T* obj = newInitialised<T>(std::forward<Init>(init), std::forward<Args>(args)...);
    if (obj) obj->autorelease();
    return obj;
}

template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    // A lambda rather than &T::init: init is often overloaded.
    return createAutoreleasedWith<T>([&](T& obj) { return obj.init(std::forward<Args>(args)...); });
}

// A new T after init(args...) owned by the strong reference alone (no pool); null when init refuses.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return adoptRef(newInitialised<T>([&](T& obj) { return obj.init(std::forward<Args>(args)...); }));
}

}  // namespace engine

// Declares `static T* create()` calling `bool init()`.
#define ENGINE_CREATE_FUNC(T) \
    static T* create() { return ::engine::createAutoreleased<T>(); }
