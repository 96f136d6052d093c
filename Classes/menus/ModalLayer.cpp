#include "menus/ModalLayer.hpp"

#include "app/GameEvents.hpp"
#include "levels/framework/LevelHost.hpp"
#include "menus/ScreenBands.hpp"
#include "stage/core/EventObserver.hpp"
#include "stage/scene/LayerColor.hpp"

bool ModalLayer::init() {
    if (!ElseScene::init()) return false;
    setTouchMenu(false);
    stage::Menu* menu = stage::Menu::create();
    menu->setAnchorPoint({0, 0});
    menu->setPosition({0, 0});
    setMenu(menu);
    addChild(menu, kMenuZ);
    return true;
}

void ModalLayer::onEnter() {
    ElseScene::onEnter();
    registerSingleTouch(kTouchPriority, true);
    // Whatever a finger holds beneath the dialog stops acting now, once, for all levels.
    if (LevelHost* level = LevelHost::of(getParent())) level->dialogOpened();
    onCreateMenu();
    createBackground();
    ScreenBands::veil(true, kDim.a);
    gameEvents().dialog(stage::className(*this));
}

void ModalLayer::onExit() {
    unregisterTouch();
    ScreenBands::veil(false, kDim.a);
    ElseScene::onExit();
}

void ModalLayer::createBackground() {
    addChild(stage::LayerColor::create(kDim), 0);
}

bool ModalLayer::touchBegan(stage::Touch* touch) {
    if (!getTouchMenu()) setTouchMenu(getMenu()->touchBegan(touch));
    // Claimed whether or not a button was hit: nothing beneath the dialog sees it.
    return true;
}

void ModalLayer::touchMoved(stage::Touch* touch) {
    if (getTouchMenu()) getMenu()->touchMoved(touch);
}

void ModalLayer::touchEnded(stage::Touch* touch) {
    routeEnd(touch);
}

void ModalLayer::touchCancelled(stage::Touch* touch) {
    routeEnd(touch);
}

void ModalLayer::routeEnd(stage::Touch* touch) {
    if (!getTouchMenu()) return;
    // Cleared first: the button may close this dialog.
    setTouchMenu(false);
    const stage::Ref<stage::Menu> menu = getMenu();
    menu->touchEnded(touch);
}
