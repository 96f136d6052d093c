#include "stage/input/KeypadDispatcher.hpp"

#include <algorithm>

#include "stage/core/Ref.hpp"

namespace stage {

void KeypadDispatcher::add(KeypadDelegate* handler) {
    if (handler && !isRegistered(handler)) handlers_.push_back(handler);
}

void KeypadDispatcher::remove(KeypadDelegate* handler) {
    handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), handler), handlers_.end());
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* handler) const {
    return std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end();
}

void KeypadDispatcher::backClicked() {
    // A copy: a handler may close a dialog that unregisters others.
    const std::vector<KeypadDelegate*> snapshot = handlers_;
    for (KeypadDelegate* h : snapshot)
        if (isRegistered(h)) {
            // A handler may close its own dialog; it stays alive until it returns.
            const Ref<Object> keep(dynamic_cast<Object*>(h));
            h->keyBackClicked();
        }
}

void KeypadDispatcher::menuClicked() {
    const std::vector<KeypadDelegate*> snapshot = handlers_;
    for (KeypadDelegate* h : snapshot)
        if (isRegistered(h)) {
            // A handler may close its own dialog; it stays alive until it returns.
            const Ref<Object> keep(dynamic_cast<Object*>(h));
            h->keyMenuClicked();
        }
}

}  // namespace stage
