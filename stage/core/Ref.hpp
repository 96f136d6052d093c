// Ref<T>: the one handle through which code holds a stage::Object.
//
// Copying a Ref retains, destroying it releases; assigning the object already held
// changes nothing. Ref<T>::adopt() takes over a reference without retaining (used by
// create() functions before autorelease).
//
//     stage::Ref<Sprite> car = Sprite::create("car0.png");
//     car->setPosition({100, 200});
#pragma once

#include <cstddef>
#include <utility>

#include "stage/core/Object.hpp"

namespace stage {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) { retainPtr(); }
    Ref(const Ref& other) : ptr_(other.ptr_) { retainPtr(); }
    Ref(Ref&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.get()) {
        retainPtr();
    }
    ~Ref() { releasePtr(); }

    Ref& operator=(const Ref& other) {
        reset(other.ptr_);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            releasePtr();
            ptr_ = std::exchange(other.ptr_, nullptr);
        }
        return *this;
    }
    Ref& operator=(T* object) {
        reset(object);
        return *this;
    }

    // Takes over one reference that the caller owns.
    static Ref adopt(T* object) {
        Ref r;
        r.ptr_ = object;
        return r;
    }

    void reset(T* object = nullptr) {
        if (object == ptr_) return;
        T* old = ptr_;
        ptr_ = object;
        retainPtr();
        if (old) const_cast<Object*>(static_cast<const Object*>(old))->release();
    }

    [[nodiscard]] T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    operator T*() const { return ptr_; }

  private:
    void retainPtr() {
        if (ptr_) const_cast<Object*>(static_cast<const Object*>(ptr_))->retain();
    }
    void releasePtr() {
        if (ptr_) const_cast<Object*>(static_cast<const Object*>(ptr_))->release();
    }

    T* ptr_ = nullptr;
};

// Builds an auto-released object: allocate, init(args...), autorelease; null when
// init fails. Every create() in the framework and the game goes through this.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

template <class T, class U>
T* dynamicCast(const Ref<U>& ref) {
    return dynamic_cast<T*>(ref.get());
}

}  // namespace stage
