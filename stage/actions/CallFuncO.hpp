// CallFuncO: calls a function with an object given at creation (a boxed value, a
// string object, or null). The action retains that object and its own object while
// it exists, and lets go of both when stopped or finished.
//
//     runAction(Sequence::create(DelayTime::create(0.2f),
//                                CallFuncO::create(this, &Level::playEffect, String::create("boom.mp3"))));
#pragma once

#include "stage/actions/CallFunc.hpp"

namespace stage {

class CallFuncO : public CallFunc {
  public:
    template <class T, class U, class O>
    static CallFuncO* create(T* object, void (U::*fn)(O*), std::type_identity_t<O>* argument) {
        static_assert(std::is_base_of_v<U, T> && std::is_base_of_v<Object, T> &&
                      std::is_base_of_v<Object, O>);
        U* self = object;
        return makeAutoreleased<CallFuncO>(
            static_cast<Object*>(object),
            std::function<void(Object*)>([self, fn](Object* o) { (self->*fn)(static_cast<O*>(o)); }),
            static_cast<Object*>(argument));
    }
    static CallFuncO* create(std::function<void(Object*)> fn, Object* argument);

    bool init(Object* keepAlive, std::function<void(Object*)> fn, Object* argument);
    [[nodiscard]] Object* getObject() const { return argument_.get(); }

    void stop() override;

  protected:
    void execute() override;

  private:
    std::function<void(Object*)> fn_;
    Ref<Object> argument_;
};

}  // namespace stage
