/*
 * Calls a stored function with an object that the action retains from init until stop().
 */
#include "stage/actions/CallFuncO.hpp"

namespace stage {

CallFuncO* CallFuncO::create(std::function<void(Object*)> fn, Object* argument) {
    return makeAutoreleased<CallFuncO>(static_cast<Object*>(nullptr), std::move(fn), argument);
}

bool CallFuncO::init(Object* keepAlive, std::function<void(Object*)> fn, Object* argument) {
    fn_ = std::move(fn);
    argument_ = argument;
    return initHolding(keepAlive);
}

void CallFuncO::execute() {
    if (!fn_) return;
    Ref<Object> argument = argument_;  // the call may stop this action
    fn_(argument.get());
}

void CallFuncO::stop() {
    CallFunc::stop();
    // Released here rather than at destruction, so a stopped action that is still referenced no
    // longer holds its argument.
    argument_ = nullptr;
}

}  // namespace stage
