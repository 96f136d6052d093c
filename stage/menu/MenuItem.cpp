#include "stage/menu/MenuItem.hpp"

namespace stage {

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
}

bool MenuItem::init() {
    return true;
}

MenuItem* MenuItem::create() {
    return makeAutoreleased<MenuItem>();
}

MenuItem* MenuItem::create(Callback callback) {
    MenuItem* item = create();
    item->setCallback(std::move(callback));
    return item;
}

void MenuItem::setCallback(Callback callback) {
    target_ = nullptr;
    callback_ = std::move(callback);
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The call-back may clean this item up, which drops the call-back and its target
    // while they run: hold copies, and the item itself, until it returns.
    const Ref<MenuItem> self(this);
    const Ref<Object> target = target_;
    const Callback callback = callback_;
    callback(this);
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

bool MenuItem::containsWorldPoint(Vec2 world) const {
    return Rect({0, 0}, getContentSize()).containsPoint(convertToNodeSpace(world));
}

void MenuItem::cleanup() {
    Node::cleanup();
    target_ = nullptr;
    callback_ = nullptr;
}

}  // namespace stage
