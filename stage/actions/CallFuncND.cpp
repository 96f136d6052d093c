/*
 * Calls a stored function with the action's node and a raw data pointer, which is not owned and
 * must stay valid until the call.
 */
#include "stage/actions/CallFuncND.hpp"

namespace stage {

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> fn, void* data) {
    return makeAutoreleased<CallFuncND>(static_cast<Object*>(nullptr), std::move(fn), data);
}

bool CallFuncND::init(Object* keepAlive, std::function<void(Node*, void*)> fn, void* data) {
    fn_ = std::move(fn);
    data_ = data;
    return initHolding(keepAlive);
}

void CallFuncND::execute() {
    if (fn_) fn_(target_, data_);
}

}  // namespace stage
