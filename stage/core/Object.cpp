/*
 * Deletes an object in the very call that drops its last reference, or queues that drop with the
 * current pool.
 */
#include "stage/core/Object.hpp"

#include <cassert>

#include "stage/core/AutoreleasePool.hpp"

namespace stage {

Object::~Object() = default;

void Object::release() {
    assert(refs_ > 0 && "release of a dead object");
    if (--refs_ == 0) delete this;
}

Object* Object::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

}  // namespace stage
