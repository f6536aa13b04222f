/*
 * Handles the end of an object's life: the final release and the pool of deferred ones.
 */
#include "engine/Ref.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

// Reached from release() with a count of 1 or 0 only.
void Ref::releaseLast()
{
    if (referenceCount_ == 0) {
        logAssertion("Ref::release on an object with no reference left");
        return;
    }
    if (--referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease()
{
    AutoreleasePool::getInstance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance()
{
    static AutoreleasePool pool;
    return pool;
}

// Takes no reference of its own; an object added twice is released twice.
void AutoreleasePool::add(Ref* object)
{
    objects_.push_back(object);
}

void AutoreleasePool::drain()
{
    // Objects released here may autorelease others; those wait for the next drain.
    std::vector<Ref*> draining;
    // Swapping first keeps the loop valid while releases append to objects_.
    draining.swap(objects_);
    for (Ref* object : draining) {
        object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
