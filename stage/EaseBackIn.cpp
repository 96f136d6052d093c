#include "stage/EaseBackIn.hpp"

#include "stage/Easing.hpp"
#include "stage/Log.hpp"

namespace stage {

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    return makeAutoreleased<EaseBackIn>(action);
}

bool EaseBackIn::init(ActionInterval* action) {
    if (!action) {
        log("ease back in: no action to ease");
        return false;
    }
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void EaseBackIn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseBackIn::update(float t) {
    inner_->update(easeBackIn(t));
}

void EaseBackIn::stop() {
    ActionInterval::stop();
    inner_->stop();
}

}  // namespace stage
