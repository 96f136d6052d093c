// Array: an ordered list of objects that holds a reference on each element.
//
// Adding retains, removing releases (at once: an element the array alone kept alive
// is freed by the removal). Iteration yields Object*; do not add or remove elements
// while iterating.
//
//     Array* messages = Array::create();
//     messages->addObject(String::create("no_msg"));
//     for (Object* o : *messages) show(static_cast<String*>(o)->getCString());
//     messages->removeFirstObject();
#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

#include "stage/core/Ref.hpp"

namespace stage {

class Array : public Object {
    using Storage = std::vector<Ref<Object>>;

  public:
    // Walks the elements as plain pointers; the array keeps them alive.
    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Object*;
        using difference_type = std::ptrdiff_t;
        using pointer = Object* const*;
        using reference = Object*;

        Iterator() = default;
        explicit Iterator(Storage::const_iterator at) : at_(at) {}
        Object* operator*() const { return at_->get(); }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++at_;
            return old;
        }
        bool operator==(const Iterator& other) const = default;

      private:
        Storage::const_iterator at_;
    };

    static Array* create() { return makeAutoreleased<Array>(); }
    bool init() { return true; }

    // Null is ignored.
    void addObject(Object* object);
    // Removes the first occurrence; false when the object is not an element.
    bool removeObject(Object* object);
    void removeFirstObject();
    void removeAllObjects();

    [[nodiscard]] std::size_t count() const { return items_.size(); }
    [[nodiscard]] bool empty() const { return items_.empty(); }
    // Null when the index is out of range.
    [[nodiscard]] Object* objectAtIndex(std::size_t index) const;
    [[nodiscard]] Object* firstObject() const { return objectAtIndex(0); }
    [[nodiscard]] Object* lastObject() const { return items_.empty() ? nullptr : items_.back().get(); }
    [[nodiscard]] bool containsObject(const Object* object) const;

    [[nodiscard]] Iterator begin() const { return Iterator(items_.begin()); }
    [[nodiscard]] Iterator end() const { return Iterator(items_.end()); }

  private:
    Storage items_;
};

}  // namespace stage
