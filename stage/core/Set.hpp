// Set: distinct objects, each held with one reference, iterated in the order they
// were added (so "the first finger" of a touch set is the one that arrived first).
//
// Adding an object already present changes nothing; removing releases at once.
// Do not add or remove while iterating.
//
//     Set* touches = Set::create();
//     touches->addObject(touch);
//     if (touches->containsObject(touch)) touches->removeObject(touch);
#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "stage/core/Array.hpp"

namespace stage {

class Set : public Object {
  public:
    using Iterator = Array::Iterator;

    static Set* create() { return makeAutoreleased<Set>(); }
    bool init() { return true; }

    // Null is ignored.
    void addObject(Object* object);
    // False when the object is not in the set.
    bool removeObject(Object* object);
    void removeAllObjects();

    [[nodiscard]] bool containsObject(const Object* object) const { return members_.count(object) != 0; }
    [[nodiscard]] std::size_t count() const { return members_.size(); }
    [[nodiscard]] bool empty() const { return members_.empty(); }
    // The earliest added member; null when empty.
    [[nodiscard]] Object* anyObject() const { return order_.empty() ? nullptr : order_.front().get(); }

    [[nodiscard]] Iterator begin() const { return Iterator(order_.begin()); }
    [[nodiscard]] Iterator end() const { return Iterator(order_.end()); }

  private:
    std::vector<Ref<Object>> order_;
    std::unordered_set<const Object*> members_;
};

}  // namespace stage
