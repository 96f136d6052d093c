/*
 * Turns one node into a button by adopting it as a child and copying its content size, which is
 * what hit-testing uses. While the item is disabled, enabledColor_ holds the label's own colour so
 * that enabling can put it back.
 */
#include "stage/menu/MenuItemLabel.hpp"

namespace stage {

namespace {
constexpr Color3B kDisabledColor{126, 126, 126};
}

MenuItemLabel* MenuItemLabel::create(Node* label) {
    return makeAutoreleased<MenuItemLabel>(label);
}

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    MenuItemLabel* item = create(label);
    if (item) item->setCallback(std::move(callback));
    return item;
}

bool MenuItemLabel::init(Node* label) {
    if (!label) return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (!label || label == label_.get()) return;
    if (label_) removeChild(label_.get(), true);
    label_ = label;
    // Read before the greying below, or the grey would be kept as the colour to restore.
    enabledColor_ = label->getColor();
    label->setAnchorPoint({0, 0});
    label->setPosition({0, 0});
    if (!isEnabled()) label->setColor(kDisabledColor);
    addChild(label);
    updateSize();
}

void MenuItemLabel::updateSize() {
    if (label_) setContentSize(label_->getContentSize());
}

void MenuItemLabel::setEnabled(bool enabled) {
    // A second disable must stop here: it would read the grey back as the enabled colour.
    if (enabled == isEnabled()) return;
    if (label_) {
        if (!enabled) enabledColor_ = label_->getColor();
        label_->setColor(enabled ? enabledColor_ : kDisabledColor);
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace stage
