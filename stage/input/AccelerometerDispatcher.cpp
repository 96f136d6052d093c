/*
 * Registers handlers without owning them and passes each sample to those present when delivery
 * starts. The sample is stored first, so a handler that calls last() sees the one being delivered.
 */
#include "stage/input/AccelerometerDispatcher.hpp"

#include <algorithm>

#include "stage/core/Ref.hpp"

namespace stage {

void AccelerometerDispatcher::add(AccelerometerDelegate* handler) {
    if (handler && !isRegistered(handler)) handlers_.push_back(handler);
}

void AccelerometerDispatcher::remove(AccelerometerDelegate* handler) {
    handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), handler), handlers_.end());
}

bool AccelerometerDispatcher::isRegistered(const AccelerometerDelegate* handler) const {
    return std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end();
}

void AccelerometerDispatcher::deliver(const Acceleration& sample) {
    last_ = sample;
    // The loop walks a copy because handlers may add or remove entries meanwhile; one removed
    // before its turn is skipped.
    const std::vector<AccelerometerDelegate*> snapshot = handlers_;
    for (AccelerometerDelegate* h : snapshot)
        if (isRegistered(h)) {
            // A handler may close its own dialog; it stays alive until it returns.
            const Ref<Object> keep(dynamic_cast<Object*>(h));
            h->didAccelerate(sample);
        }
}

}  // namespace stage
