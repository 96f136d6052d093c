#include "stage/actions/CallFunc.hpp"

namespace stage {

CallFunc* CallFunc::create(std::function<void()> fn) {
    return makeAutoreleased<CallFunc>(static_cast<Object*>(nullptr), std::move(fn));
}

bool CallFunc::init(Object* keepAlive, std::function<void()> fn) {
    fn_ = std::move(fn);
    return initHolding(keepAlive);
}

bool CallFunc::initHolding(Object* keepAlive) {
    keep_ = keepAlive;
    bound_ = keepAlive != nullptr;
    return true;
}

void CallFunc::update(float) {
    // Once the object is let go, the raw pointer inside the call may dangle.
    if (bound_ && !keep_) return;
    // The call may stop this action (and so drop keep_): hold on until it returns.
    Ref<Object> keep = keep_;
    execute();
}

void CallFunc::execute() {
    if (fn_) fn_();
}

void CallFunc::stop() {
    ActionInstant::stop();
    keep_ = nullptr;
}

}  // namespace stage
