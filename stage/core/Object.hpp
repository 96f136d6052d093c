// Object: the reference-counted base of everything in the scene graph.
//
// An object starts with one reference. `autorelease()` hands that reference to the
// frame's AutoreleasePool, which drops it once, at the end of the frame. Game code
// never calls retain/release itself: it holds objects through stage::Ref<T>.
//
//     auto sprite = Sprite::create("car0.png");   // auto-released, lives this frame
//     layer->addChild(sprite);                     // the parent keeps it alive
#pragma once

#include <cstdint>

namespace stage {

class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    void retain() { ++refs_; }
    void release();
    // Queues one release for the end of the current frame; returns this.
    Object* autorelease();

    // For tests: the number of references held right now.
    [[nodiscard]] std::int32_t retainCount() const { return refs_; }

  private:
    std::int32_t refs_ = 1;
};

}  // namespace stage
