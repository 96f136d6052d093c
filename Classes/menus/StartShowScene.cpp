/*
 * Shows an optional tappable picture at launch, then moves on to the title screen by a timer.
 * init() reads the show-game-key flag once and lets it decide both whether the picture is built
 * and how long the timer runs. A tap only calls the shell; the timer still makes the change of
 * scene.
 */
#include "menus/StartShowScene.hpp"

#include "app/CommonInterface.hpp"
#include "app/GameConfig.hpp"
#include "menus/Look.hpp"
#include "menus/MainScene.hpp"
#include "menus/Screens.hpp"
#include "stage/menu/Menu.hpp"
#include "stage/menu/MenuItemImage.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"

stage::Scene* StartShowScene::scene() {
    stage::Scene* scene = stage::Scene::create();
    if (StartShowScene* layer = create()) scene->addChild(layer);
    return scene;
}

StartShowScene* StartShowScene::create() {
    return stage::makeAutoreleased<StartShowScene>();
}

bool StartShowScene::init() {
    if (!stage::Layer::init()) return false;
    const bool showPicture = GameConfig::shareConfig()->getIsShowGameKey();
    if (showPicture) {
        const char* name = look::pick(kPicture, kPictureEnglish);
        stage::MenuItemImage* picture =
            stage::MenuItemImage::create(name, name, this, &StartShowScene::menuStartGameShowGameKeyCallback);
        picture->setPosition(look::center());
        stage::Menu* menu = stage::Menu::create({picture});
        // The picture is already placed in window coordinates, so the menu has to sit at the
        // origin or it would shift it.
        menu->setPosition({0, 0});
        addChild(menu, kPictureMenuZ, kPictureMenuTag);
    }
    schedule(&StartShowScene::updateExchangeScene, showPicture ? kShowSeconds : kEmptySeconds);
    return true;
}

void StartShowScene::onEnter() {
    // Reported before the base class enters, so the bands are already set for this screen.
    Screens::reportEntered(this);
    stage::Layer::onEnter();
}

void StartShowScene::menuStartGameShowGameKeyCallback(stage::Object*) {
    CommonInterface::goStartGameShowGameKey();
}

void StartShowScene::updateExchangeScene(float) {
    stage::Director::shared().replaceScene(MainScene::scene());
    // Leaving the stage ends the timer too, so the title screen comes once.
    unscheduleUpdate();
}
