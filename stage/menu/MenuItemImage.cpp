/*
 * Builds buttons from image file names: each name becomes a sprite, and MenuItemSprite::init()
 * makes the sprites children and sizes the item from the normal one.
 */
#include "stage/menu/MenuItemImage.hpp"

#include "stage/scene/Sprite.hpp"

namespace stage {

namespace {

// Null means "absent" to MenuItemSprite, which then falls back to the normal image.
Node* spriteOrNull(const std::string& file) {
    return file.empty() ? nullptr : Sprite::create(file);
}

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile) {
    return makeAutoreleased<MenuItemImage>(normalFile, selectedFile, disabledFile);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    MenuItemImage* item = create(normalFile, selectedFile);
    // The call-back goes on after the images are set up, and only when there is an item to hold
    // it.
    if (item) item->setCallback(std::move(callback));
    return item;
}

bool MenuItemImage::init(const std::string& normalFile, const std::string& selectedFile,
                         const std::string& disabledFile) {
    // A missing file still gives a (zero-sized, logged) sprite, so the item exists.
    return MenuItemSprite::init(Sprite::create(normalFile), spriteOrNull(selectedFile),
                                spriteOrNull(disabledFile));
}

}  // namespace stage
