// CallFunc: calls a function with no argument, at the action's first step (never
// inside runAction).
//
// Built from an object and one of its member functions, or from a std::function. A
// member function of a base class dispatches virtually, as any call through a member
// pointer does. The action keeps its object alive while it exists, and lets go of
// it when it is stopped or finished (so a node's actions never hold its owner in a
// cycle); a call-back action is for one run.
//
//     runAction(Sequence::create(DelayTime::create(0.8f), CallFunc::create(this, &Level::stoneOnFloor)));
//     runAction(CallFunc::create([this] { next(); }));
#pragma once

#include <functional>
#include <type_traits>

#include "stage/actions/Action.hpp"
#include "stage/core/Ref.hpp"

namespace stage {

class CallFunc : public ActionInstant {
  public:
    template <class T, class U>
    static CallFunc* create(T* object, void (U::*fn)()) {
        static_assert(std::is_base_of_v<U, T> && std::is_base_of_v<Object, T>);
        U* self = object;
        return makeAutoreleased<CallFunc>(static_cast<Object*>(object),
                                          std::function<void()>([self, fn] { (self->*fn)(); }));
    }
    static CallFunc* create(std::function<void()> fn);

    // `keepAlive` (may be null) is retained until the action stops.
    bool init(Object* keepAlive, std::function<void()> fn);

    void update(float t) final;
    void stop() override;

    // For tests: whether the action still holds its object.
    [[nodiscard]] bool holdsObject() const { return static_cast<bool>(keep_); }

  protected:
    // The call itself; the variants with arguments override it.
    virtual void execute();
    bool initHolding(Object* keepAlive);

  private:
    Ref<Object> keep_;
    std::function<void()> fn_;
    bool bound_ = false;  // the function reaches keep_ through a raw pointer
};

}  // namespace stage
