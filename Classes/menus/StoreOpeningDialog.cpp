/*
 * Gives dialogs a store they can open over themselves and remove again. openStore() creates and
 * holds it, and the store's close button comes back through removeStore(), which drops it. Both
 * reach the held store through the virtual accessors, so an override of those must keep the pair
 * consistent.
 */
#include "menus/StoreOpeningDialog.hpp"

#include "app/GameConfig.hpp"
#include "app/Utils.hpp"
#include "menus/Look.hpp"
#include "menus/StoreLayer.hpp"
#include "stage/actions/RepeatForever.hpp"

void StoreOpeningDialog::setStoreLayer(StoreLayer* store) {
    storeLayer_ = store;
}

void StoreOpeningDialog::removeStore() {
    if (!getStoreLayer()) return;
    // Removed before it is forgotten, so the held reference keeps the store alive during the
    // removal.
    removeChild(getStoreLayer(), true);
    setStoreLayer(nullptr);
}

void StoreOpeningDialog::openStore(StoreOpener code, int z) {
    if (GameConfig::shareConfig()->getIsHidden()) return;
    look::click();
    // A store still held is reused with the code it already has; `code` counts only for a new one.
    if (!getStoreLayer()) {
        StoreLayer* store = StoreLayer::create();
        if (!store) return;
        store->setOpenerCode(code);
        setStoreLayer(store);
    }
    // The parent test keeps a second press from adding the same store twice.
    if (!getStoreLayer()->getParent()) addChild(getStoreLayer(), z);
}

stage::MenuItemSprite* StoreOpeningDialog::addBlinkingStoreButton(stage::MenuItem::Callback onPress) {
    const char* still = look::pick("hang1.png", "hang_en1.png");
    stage::MenuItemSprite* store =
        stage::MenuItemSprite::create(stage::Sprite::createWithSpriteFrameName(still),
                                      stage::Sprite::createWithSpriteFrameName(still), std::move(onPress));
    store->setPosition(look::center(265, 92));
    getMenu()->addChild(store);
    if (GameConfig::shareConfig()->getIsHidden()) {
        store->setVisible(false);
        return store;
    }
    store->setVisible(true);
    const char* lit = look::pick("hang2.png", "hang_en2.png");
    store->getNormalImage()->runAction(
        stage::RepeatForever::create(Utils::createFramesAnimate(0.4f, 0.5f, 1, lit, still, nullptr)));
    return store;
}
