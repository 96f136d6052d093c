// AutoreleasePool: the references handed over by Object::autorelease(), dropped
// once per frame by the director (the last step of a frame). Anything created with
// create() and not retained by then is freed.
#pragma once

#include <vector>

namespace stage {

class Object;

class AutoreleasePool {
  public:
    static AutoreleasePool& current();

    void add(Object* object) { pending_.push_back(object); }
    // Drops every queued reference. Objects freed here may autorelease others;
    // those are drained in the same call.
    void drain();
    [[nodiscard]] std::size_t size() const { return pending_.size(); }

  private:
    std::vector<Object*> pending_;
    std::vector<Object*> draining_;
};

}  // namespace stage
