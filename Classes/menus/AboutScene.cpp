/*
 * Builds the information screen when it enters the stage and handles its buttons. onEnter loads
 * the screen's sheet and then calls onCreate, which lays out the pictures, the menu, the share bar
 * and the coin count; onExit takes the sheet's frames out of the cache again. The store and the
 * guide open over the screen through the topRow helpers, are kept in its fields while open, and
 * are closed through removeStore and removeGuide.
 */
#include "menus/AboutScene.hpp"

#include "app/CommonInterface.hpp"
#include "app/GameConfig.hpp"
#include "app/Utils.hpp"
#include "menus/GuideLayer.hpp"
#include "menus/Look.hpp"
#include "menus/MainScene.hpp"
#include "menus/Screens.hpp"
#include "menus/ShareLayer.hpp"
#include "menus/StoreLayer.hpp"
#include "menus/SurfaceLayer.hpp"
#include "menus/TopRow.hpp"
#include "stage/menu/Menu.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"

stage::Scene* AboutScene::scene() {
    stage::Scene* scene = stage::Scene::create();
    // If the layer cannot be made, the caller still gets a scene, only an empty one.
    if (AboutScene* layer = create()) scene->addChild(layer);
    return scene;
}

AboutScene* AboutScene::create() {
    return stage::makeAutoreleased<AboutScene>();
}

void AboutScene::onEnter() {
    Screens::reportEntered(this);
    stage::Layer::onEnter();
    // Has to come before onCreate, which creates sprites by frame name. It is repeated on every
    // entry because onExit removes the frames.
    stage::Director::shared().spriteFrameCache().addSpriteFramesWithFile(kSheet);
    onCreate();
}

void AboutScene::onExit() {
    stage::Director::shared().spriteFrameCache().removeSpriteFramesFromFile(kSheet);
    stage::Layer::onExit();
}

void AboutScene::onCreate() {
    addChild(look::picture("background.png"), kPictureZ);
    addChild(look::picture(look::pick("staffs.png", "staffs_en.png"), 58, -51), kPictureZ);
    stage::Sprite* animation = look::picture("about-1.png", -310, 122);
    // The sprite starts on about-1, so the list begins with about-2 and ends on about-1 to make
    // the loop even; the nullptr marks the end of the list.
    Utils::playAnimation(animation, 0.5f, 0.5f, -1, "about-2.png", "about-1.png", nullptr);
    addChild(animation, kPictureZ);

    stage::Menu* menu = stage::Menu::create();
    // With the menu at the origin, the window positions that place works out serve directly as
    // item positions.
    menu->setPosition({0, 0});
    const auto place = [menu](stage::MenuItem* item, stage::Vec2 offset) {
        item->setPosition(look::center(offset.x, offset.y));
        menu->addChild(item);
    };
    place(look::button("back-1.png", "back-2.png", this, &AboutScene::backItemCall), {-380, -275});

    ShareLayer* share = topRow::shareBar();
    setShareLayer(share);
    addChild(share, kShareZ);

    // Unlike the title screen and the level map, the guide is always offered here.
    place(topRow::guideButton(topRow::kWideGuideScaleX, this, &AboutScene::menuGuideCallback),
          topRow::kGuide);
    place(topRow::feedbackButton(this, &AboutScene::menuFeedbackCallback), topRow::kFeedback);
    place(topRow::shoppingButton(this, &AboutScene::menuShoppingCallback), topRow::kShopping);
    place(topRow::languageButton(this, &AboutScene::menuLanguageCallback), topRow::kLanguage);

    addChild(SurfaceLayer::create(), kSurfaceZ);
    stage::Label* coins = topRow::coinCount();
    // refreshScore writes to the label stored here, so a label that is only added as a child would
    // never follow the balance.
    setScore(coins);
    addChild(coins, kScoreZ);
    addChild(menu, kMenuZ);
}

void AboutScene::menuLanguageCallback(stage::Object*) {
    topRow::switchLanguage(&AboutScene::scene);
}

void AboutScene::setShareLayer(ShareLayer* share) {
    shareLayer_ = share;
}

void AboutScene::setStoreLayer(StoreLayer* store) {
    storeLayer_ = store;
}

void AboutScene::setGuideLayer(GuideLayer* guide) {
    guideLayer_ = guide;
}

void AboutScene::removeStore() {
    topRow::closeDialog(this, getStoreLayer(), &AboutScene::setStoreLayer);
}

// The guide's back button ends up here: GuideLayer::menuClose finds its parent as a GuideHost and
// calls this.
void AboutScene::removeGuide() {
    topRow::closeDialog(this, getGuideLayer(), &AboutScene::setGuideLayer);
}

void AboutScene::refreshScore() {
    // There is no label until onCreate has run, so a refresh before the first entry does nothing.
    if (getScore()) getScore()->setString(topRow::balanceText());
}

void AboutScene::backItemCall(stage::Object*) {
    look::click();
    stage::Director::shared().replaceScene(MainScene::scene());
}

void AboutScene::menuFeedbackCallback(stage::Object*) {
    look::click();
    CommonInterface::feedback();
}

void AboutScene::menuShoppingCallback(stage::Object*) {
    topRow::openStore(this, StoreOpener::AboutScene, kDialogZ);
}

void AboutScene::menuGuideCallback(stage::Object*) {
    topRow::openGuide(this, GuideOpener::AboutScene, kDialogZ);
}
