/*
 * Holds up to three image nodes as children and shows one at a time by switching visibility. State
 * changes update the MenuItem flags first and then call updateImages(), which picks the image
 * afresh from those flags, so no history has to be tracked.
 */
#include "stage/menu/MenuItemSprite.hpp"

namespace stage {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    return makeAutoreleased<MenuItemSprite>(normal, selected, disabled);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    MenuItemSprite* item = create(normal, selected, disabled);
    if (item) item->setCallback(std::move(callback));
    return item;
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled) {
    if (!normal) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Ref<Node>& slot, Node* image) {
    // Setting the node already in place must not reach the removal below, which would clean it up.
    if (slot.get() == image) return;
    // The old image is removed while the slot still refers to it; after the assignment it could no
    // longer be found.
    if (slot) removeChild(slot.get(), true);
    slot = image;
    if (image) {
        image->setAnchorPoint({0, 0});
        image->setPosition({0, 0});
        addChild(image);
    }
    // Hides a new child that does not match the current state, such as a pressed image given to an
    // idle item.
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
    if (!image) return;  // an item always has a normal image
    replaceImage(normal_, image);
    // Runs even when the node is unchanged, so setting the same image again picks up its new size.
    setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selected_, image);
}
void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemSprite::updateImages() {
    Node* shown = normal_.get();
    // Disabled wins over pressed: an item disabled while held shows its disabled image, or the
    // normal one if it has none, and returns to the pressed one if enabled while still held.
    if (!isEnabled() && disabled_)
        shown = disabled_.get();
    else if (isEnabled() && isSelected() && selected_)
        shown = selected_.get();
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()})
        if (image) image->setVisible(image == shown);
}

}  // namespace stage
