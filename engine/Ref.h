#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// Reference-counted base of every engine object. A new object has a count of
// one, owned by its creator; `autorelease` hands that reference to the pool,
// which releases it when the frame ends. The object is deleted on its last
// release.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++referenceCount_; }
    // Inline: every frame retains and releases each acting node and action.
    void release()
    {
        if (referenceCount_ > 1) {
            --referenceCount_;
            return;
        }
        releaseLast();
    }
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    void releaseLast();

    unsigned referenceCount_ = 1;
};

// The pool that `autorelease` fills; the main loop drains it once per frame.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void add(Ref* object);
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> objects_;
};

// Holds one reference for as long as it lives: the way to keep an object
// alive across a call that may remove it from the tree. Made from a plain
// pointer it adds a reference of its own; `adopt` takes over one the caller
// already holds.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) { retainObject(); }  // NOLINT: implicit by design
    // For an object fresh from `new` or a function that hands its reference
    // to the caller: the count stays as it is, and the last holder frees it.
    static RefPtr adopt(T* object)
    {
        RefPtr adopted;
        adopted.object_ = object;
        return adopted;
    }
    RefPtr(const RefPtr& other) : object_(other.object_) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(RefPtr other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    void retainObject()
    {
        if (object_) {
            object_->retain();
        }
    }
    void releaseObject()
    {
        if (object_) {
            object_->release();
        }
    }

    T* object_ = nullptr;
};

// The `create` pattern with any initialiser: allocate, call
// `initialise(object)`, autorelease; or free the object and return null when
// the initialiser returns false.
template <class T, class Initialiser>
T* createWith(Initialiser&& initialise)
{
    T* object = new T();
    if (initialise(object)) {
        object->autorelease();
        return object;
    }
    object->release();
    return nullptr;
}

// The `create` pattern: allocate, run init with the arguments, autorelease;
// or free the object and return null when init fails.
template <class T, class... Arguments>
T* createAndInit(Arguments&&... arguments)
{
    return createWith<T>([&](T* object) { return object->init(std::forward<Arguments>(arguments)...); });
}

}  // namespace engine
