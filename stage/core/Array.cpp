#include "stage/core/Array.hpp"

#include <algorithm>

namespace stage {

// Removals take the reference out before releasing it, so that an element whose
// destructor touches this array finds it in a consistent state.

void Array::addObject(Object* object) {
    if (object) items_.emplace_back(object);
}

bool Array::removeObject(Object* object) {
    const auto at =
        std::find_if(items_.begin(), items_.end(), [&](const Ref<Object>& r) { return r.get() == object; });
    if (at == items_.end()) return false;
    const Ref<Object> removed = std::move(*at);
    items_.erase(at);
    return true;
}

void Array::removeFirstObject() {
    if (items_.empty()) return;
    const Ref<Object> removed = std::move(items_.front());
    items_.erase(items_.begin());
}

void Array::removeAllObjects() {
    Storage removed;
    removed.swap(items_);
}

Object* Array::objectAtIndex(std::size_t index) const {
    return index < items_.size() ? items_[index].get() : nullptr;
}

bool Array::containsObject(const Object* object) const {
    return std::any_of(items_.begin(), items_.end(), [&](const Ref<Object>& r) { return r.get() == object; });
}

}  // namespace stage
