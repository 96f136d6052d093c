// CallFuncND: calls a function with the action's node and a data pointer given at
// creation (passed through untouched, null allowed). The data parameter may be any
// pointer type, so `void gameOver(Node*, void*)` and `void gameWin(Node*, const char*)`
// both fit. Keeps its object alive like CallFunc and lets go of it when stopped.
//
//     car->runAction(Sequence::create(crash, CallFuncND::create(this, &GameScene::gameOver, nullptr)));
#pragma once

#include "stage/actions/CallFunc.hpp"

namespace stage {

class Node;

class CallFuncND : public CallFunc {
  public:
    template <class T, class U, class D>
    static CallFuncND* create(T* object, void (U::*fn)(Node*, D*), std::type_identity_t<D>* data) {
        static_assert(std::is_base_of_v<U, T> && std::is_base_of_v<Object, T>);
        U* self = object;
        return makeAutoreleased<CallFuncND>(static_cast<Object*>(object),
                                            std::function<void(Node*, void*)>([self, fn](Node* n, void* d) {
                                                (self->*fn)(n, static_cast<D*>(d));
                                            }),
                                            const_cast<void*>(static_cast<const void*>(data)));
    }
    static CallFuncND* create(std::function<void(Node*, void*)> fn, void* data);

    bool init(Object* keepAlive, std::function<void(Node*, void*)> fn, void* data);
    [[nodiscard]] void* getData() const { return data_; }

  protected:
    void execute() override;

  private:
    std::function<void(Node*, void*)> fn_;
    void* data_ = nullptr;
};

}  // namespace stage
