/*
 * Calls a stored function with the node the action was started on; the inherited update() decides
 * whether execute() runs.
 */
#include "stage/actions/CallFuncN.hpp"

namespace stage {

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    return makeAutoreleased<CallFuncN>(static_cast<Object*>(nullptr), std::move(fn));
}

bool CallFuncN::init(Object* keepAlive, std::function<void(Node*)> fn) {
    fn_ = std::move(fn);
    return initHolding(keepAlive);
}

void CallFuncN::execute() {
    if (fn_) fn_(target_);
}

}  // namespace stage
