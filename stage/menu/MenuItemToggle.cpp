/*
 * Steps through sub-items that items_ keeps alive, with just the shown one attached as a child.
 * Every swap goes through show(), which brings the new sub-item in line with the toggle's enabled
 * and pressed states. Activation runs the toggle's own call-back, not the sub-item's.
 */
#include "stage/menu/MenuItemToggle.hpp"

namespace stage {

MenuItemToggle* MenuItemToggle::create(std::initializer_list<MenuItem*> items) {
    return makeAutoreleased<MenuItemToggle>(std::vector<MenuItem*>(items));
}

MenuItemToggle* MenuItemToggle::create(Callback callback, std::initializer_list<MenuItem*> items) {
    MenuItemToggle* toggle = create(items);
    if (toggle) toggle->setCallback(std::move(callback));
    return toggle;
}

bool MenuItemToggle::init(const std::vector<MenuItem*>& items) {
    for (MenuItem* item : items) addSubItem(item);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    items_.emplace_back(item);
    // The first sub-item is shown at once, matching the initial index_ of 0.
    if (items_.size() == 1) show(item);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return index_ < items_.size() ? items_[index_].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(std::size_t index) {
    if (index >= items_.size()) return;
    index_ = index;
    show(items_[index].get());
}

void MenuItemToggle::show(MenuItem* item) {
    if (item == shown_) return;
    if (shown_) {
        shown_->unselected();
        removeChild(shown_, false);  // it may be shown again: keep its actions and call-back
    }
    // A bare pointer is enough, since items_ owns the sub-items and none is taken out of it.
    shown_ = item;
    const Size size = item->getContentSize();
    setContentSize(size);
    // Sub-items are anchored at their centre, so an 80 x 40 one goes to (40, 20) and covers the
    // toggle exactly.
    item->setPosition({size.width / 2, size.height / 2});
    item->setEnabled(isEnabled());
    if (isSelected()) item->selected();
    addChild(item);
}

void MenuItemToggle::activate() {
    // MenuItem::activate() checks this too, but by then the index would have moved.
    if (!isEnabled()) return;
    // With three sub-items, index 2 wraps to (2 + 1) % 3 = 0. The empty check avoids a modulo by
    // zero.
    if (!items_.empty()) setSelectedIndex((index_ + 1) % items_.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (shown_) shown_->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (shown_) shown_->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (auto& item : items_) item->setEnabled(enabled);
}

void MenuItemToggle::cleanup() {
    MenuItem::cleanup();  // reaches the shown sub-item, a child
    // Hidden sub-items have no parent to pass the clean-up on, so this loop is what drops their
    // call-backs and targets.
    for (auto& item : items_)
        if (item.get() != shown_) item->cleanup();
}

}  // namespace stage
