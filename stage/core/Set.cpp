#include "stage/core/Set.hpp"

#include <algorithm>

namespace stage {

void Set::addObject(Object* object) {
    if (!object || !members_.insert(object).second) return;
    order_.emplace_back(object);
}

bool Set::removeObject(Object* object) {
    if (members_.erase(object) == 0) return false;
    const auto at =
        std::find_if(order_.begin(), order_.end(), [&](const Ref<Object>& r) { return r.get() == object; });
    // Take the reference out first: the member's destructor may look at this set.
    const Ref<Object> removed = std::move(*at);
    order_.erase(at);
    return true;
}

void Set::removeAllObjects() {
    std::vector<Ref<Object>> removed;
    removed.swap(order_);
    members_.clear();
}

}  // namespace stage
