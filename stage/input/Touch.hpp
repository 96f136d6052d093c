// Touch: one finger, the same object from its began to its ended or cancelled event.
// Locations are design points (y up). At began, previous = start = location; every
// move event of any finger updates every finger that is down (a still finger then
// has a zero delta).
#pragma once

#include "stage/core/Object.hpp"
#include "stage/math/Vec2.hpp"

namespace stage {

class Touch : public Object {
  public:
    explicit Touch(int id, Vec2 at) : id_(id), location_(at), previous_(at), start_(at) {}

    [[nodiscard]] int getId() const { return id_; }
    [[nodiscard]] Vec2 getLocation() const { return location_; }
    [[nodiscard]] Vec2 getPreviousLocation() const { return previous_; }
    [[nodiscard]] Vec2 getStartLocation() const { return start_; }
    [[nodiscard]] Vec2 getDelta() const { return location_ - previous_; }

    // Used by the dispatcher.
    void moveTo(Vec2 at) {
        previous_ = location_;
        location_ = at;
    }

  private:
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace stage
