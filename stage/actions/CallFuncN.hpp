// CallFuncN: calls a function with the action's node, at the action's first step.
// Keeps its object alive like CallFunc and lets go of it when stopped or finished.
//
//     label->runAction(Sequence::create(MoveTo::create(0.9f, to),
//                                       CallFuncN::create(this, &Surface::addScoreActionEnd)));
#pragma once

#include "stage/actions/CallFunc.hpp"

namespace stage {

class Node;

class CallFuncN : public CallFunc {
  public:
    template <class T, class U>
    static CallFuncN* create(T* object, void (U::*fn)(Node*)) {
        static_assert(std::is_base_of_v<U, T> && std::is_base_of_v<Object, T>);
        U* self = object;
        return makeAutoreleased<CallFuncN>(
            static_cast<Object*>(object),
            std::function<void(Node*)>([self, fn](Node* n) { (self->*fn)(n); }));
    }
    static CallFuncN* create(std::function<void(Node*)> fn);

    bool init(Object* keepAlive, std::function<void(Node*)> fn);

  protected:
    void execute() override;

  private:
    std::function<void(Node*)> fn_;
};

}  // namespace stage
