#include "stage/core/AutoreleasePool.hpp"

#include "stage/core/Object.hpp"

namespace stage {

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Swap so that objects freed here can autorelease into a fresh list without
    // reallocating the one being walked; both buffers keep their capacity.
    while (!pending_.empty()) {
        draining_.swap(pending_);
        for (Object* object : draining_) object->release();
        draining_.clear();
    }
}

}  // namespace stage
