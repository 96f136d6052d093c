/*
 * Puts the title screen together when it enters the stage and routes its buttons. onEnter() loads
 * the sprite sheet and has onCreateMenu() add the pictures, share bar, menu and coin count;
 * onExit() drops the sheet again. The button handlers either replace the scene, call the platform
 * shell, or open the store or guide on top of this screen. Those dialogs are held in references
 * that removeStore() and removeGuide() use to close them.
 */
#include "menus/MainScene.hpp"

#include "app/CommonInterface.hpp"
#include "app/GameConfig.hpp"
#include "app/Utils.hpp"
#include "app/VoiceUtil.hpp"
#include "menus/AboutScene.hpp"
#include "menus/GuideLayer.hpp"
#include "menus/LevelSelectScene.hpp"
#include "menus/ShareLayer.hpp"
#include "menus/StoreLayer.hpp"
#include "menus/SurfaceLayer.hpp"
#include "menus/TopRow.hpp"
#include "stage/menu/Menu.hpp"
#include "stage/menu/MenuItemToggle.hpp"
#include "stage/platform/AudioPlayer.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"

namespace {

stage::Sprite* frame(const char* name) {
    return stage::Sprite::createWithSpriteFrameName(name);
}

// A sound-switch state: the same picture pressed or not.
stage::MenuItemSprite* switchState(const char* name) {
    // frame() is called twice because the item takes two sprites, one for each state, even though
    // both show the same picture.
    return stage::MenuItemSprite::create(frame(name), frame(name));
}

}  // namespace

stage::Scene* MainScene::scene() {
    stage::Scene* scene = stage::Scene::create();
    // If the layer can't be created, the caller still gets a scene, only an empty one.
    if (MainScene* layer = create()) scene->addChild(layer);
    return scene;
}

MainScene* MainScene::create() {
    return stage::makeAutoreleased<MainScene>();
}

bool MainScene::init() {
    // The layer keeps no window-sized content of its own: only its children draw.
    setKeypadEnabled(true);
    CommonInterface::checkAdWallScore();
    return true;
}

void MainScene::onEnter() {
    ElseScene::onEnter();
    // The sheet has to be loaded before onCreateMenu(), which looks its pictures up by frame name.
    stage::Director::shared().spriteFrameCache().addSpriteFramesWithFile(kSheet);
    onCreateMenu();
    if (!stage::Director::shared().audio().isMusicPlaying()) VoiceUtil::playBackgroundMusic(kMusic, true);
}

void MainScene::onExit() {
    ElseScene::onExit();
    // Balances the load in onEnter(), so the sheet's frames are registered only while this screen
    // is on the stage.
    stage::Director::shared().spriteFrameCache().removeSpriteFramesFromFile(kSheet);
}

void MainScene::keyBackClicked() {
    stage::Director::shared().end();
}

void MainScene::keyMenuClicked() {}

void MainScene::onCreateMenu() {
    addChild(SurfaceLayer::create(), kSurfaceZ);
    getEveryactors()->addChild(look::picture("background.png"), kBackdropZ);
    addChild(look::picture(look::pick("main-fg.png", "main-fg_en.png"), 5, -81), kBackdropZ);
    addFigures();

    ShareLayer* share = topRow::shareBar();
    setShareLayer(share);
    addChild(share, kShareZ);

    addMenu();

    // The count is added after the menu because both have z 2, so z alone does not place it above
    // the store button. setScore() keeps the label for refreshScore() to rewrite later.
    stage::Label* coins = topRow::coinCount();
    setScore(coins);
    addChild(coins, kScoreZ);
}

void MainScene::addFigures() {
    addChild(look::picture("car.png", -160, -66), kFigureZ);

    stage::Sprite* exhaust = look::picture("exhaust1.png", -205, -112);
    Utils::playAnimation(exhaust, 0.6f, 0.6f, -1, "exhaust1.png", "exhaust2.png", nullptr);
    addChild(exhaust, kFigureZ);

    stage::Sprite* gas = look::picture("gas-1.png", 90, 12);
    Utils::playAnimation(gas, 0.5f, 0.5f, -1, "gas-1.png", "gas-2.png", "gas-3.png", nullptr);
    addChild(gas, kFigureZ);

    stage::Sprite* cloud = look::picture("thunderCloud-1.png", 225, 10);
    // The sprite is created with frame 1 and the list starts with frame 2, so the first frame
    // named is already a change of picture.
    Utils::playAnimation(cloud, 0.8f, 0.8f, -1, "thunderCloud-2.png", "thunderCloud-1.png", nullptr);
    addChild(cloud, kFigureZ);
}

void MainScene::addMenu() {
    const GameConfig* config = GameConfig::shareConfig();
    stage::Menu* menu = stage::Menu::create();
    // With the menu at the origin, the positions that place() takes from look::center() are window
    // positions. In a 960 x 640 window the centre is (480, 320), so the play button's offset (1,
    // -196) puts it at (481, 124).
    menu->setPosition({0, 0});

    const auto place = [menu](stage::MenuItem* item, stage::Vec2 offset) {
        item->setPosition(look::center(offset.x, offset.y));
        menu->addChild(item);
    };
    place(look::button("play-1.png", "play-2.png", this, &MainScene::menuChapterCallback), {1, -196});
    place(look::button("information-1.png", "information-2.png", this, &MainScene::menuInformationCallback),
          {238, -275});
    place(look::button("comment-1.png", "comment-2.png", this, &MainScene::menuCommentCallback), {128, -275});
    place(topRow::feedbackButton(this, &MainScene::menuFeedbackCallback), topRow::kFeedback);

    // One of two buttons is built: ads or coins normally, the guide when the hidden flag is set.
    // The choice is made when the menu is built, so a later change of the flag doesn't swap the
    // button.
    if (!config->getIsHidden())
        place(topRow::adsOrCoinsButton(StoreOpener::MainScene, StoreOpener::MainSceneRemoveAds, this,
                                       &MainScene::menuShoppingCallback),
              topRow::kAdsOrCoins);
    else
        place(topRow::guideButton(topRow::kGuideScaleX, this, &MainScene::menuGuideCallback), topRow::kGuide);

    stage::MenuItemSprite* shopping = topRow::shoppingButton(this, &MainScene::menuShoppingCallback);
    // The tag carries the opener code that menuShoppingCallback() reads back; without it the store
    // could not be told which button opened it.
    shopping->setTag(openers::tagOf(StoreOpener::MainScene));
    place(shopping, topRow::kShopping);

    stage::MenuItemToggle* sound =
        stage::MenuItemToggle::create(this, &MainScene::menuControlMusicCallback,
                                      {switchState("music.png"), switchState("close-music.png")});
    // Index 0 is music.png and index 1 is close-music.png, so the order of the states above must
    // match this choice. The picture has to start in step with the stored flag, since the callback
    // goes by the flag.
    sound->setSelectedIndex(config->getIsMute4Effect() ? 1 : 0);
    place(sound, {340, -275});
    place(topRow::languageButton(this, &MainScene::menuLanguageCallback), topRow::kLanguage);

    addChild(menu, kMenuZ, kMenuTag);
}

void MainScene::menuLanguageCallback(stage::Object*) {
    // Passes the scene function rather than a finished scene, so a title screen built through it
    // after the switch picks up the new language's images.
    topRow::switchLanguage(&MainScene::scene);
}

void MainScene::setShareLayer(ShareLayer* share) {
    shareLayer_ = share;
}

void MainScene::setStoreLayer(StoreLayer* store) {
    storeLayer_ = store;
}

void MainScene::setGuideLayer(GuideLayer* guide) {
    guideLayer_ = guide;
}

void MainScene::removeStore() {
    // The helper gets the setter along with the layer, so it can also update the reference this
    // screen holds.
    topRow::closeDialog(this, getStoreLayer(), &MainScene::setStoreLayer);
}

void MainScene::removeGuide() {
    topRow::closeDialog(this, getGuideLayer(), &MainScene::setGuideLayer);
}

void MainScene::refreshScore() {
    // Before onCreateMenu() has set the label there is nothing to rewrite, and the call does
    // nothing.
    if (getScore()) getScore()->setString(topRow::balanceText());
}

void MainScene::menuChapterCallback(stage::Object*) {
    look::click();
    stage::Director::shared().replaceScene(LevelSelectScene::scene());
}

void MainScene::menuInformationCallback(stage::Object*) {
    look::click();
    stage::Director::shared().replaceScene(AboutScene::scene());
}

void MainScene::menuCommentCallback(stage::Object*) {
    look::click();
    CommonInterface::commentUs();
}

void MainScene::menuFeedbackCallback(stage::Object*) {
    look::click();
    CommonInterface::feedback();
}

void MainScene::menuShoppingCallback(stage::Object* sender) {
    // The sender must be a node tagged with an opener code: the static_cast checks nothing, so a
    // null sender would be dereferenced.
    topRow::openStore(this, openers::storeOpenerFromTag(static_cast<stage::Node*>(sender)->getTag()),
                      kStoreZ);
}

void MainScene::menuGuideCallback(stage::Object*) {
    topRow::openGuide(this, GuideOpener::MainScene, kGuideZ);
}

void MainScene::menuControlMusicCallback(stage::Object*) {
    // Only the effects flag is tested, but both branches write the music and effects flags
    // together, so they leave here equal and the next press takes the other branch.
    GameConfig* config = GameConfig::shareConfig();
    // The stored switch decides, not the toggle's picture.
    if (config->getIsMute4Effect()) {
        config->setIsMute4BackgroundMusic(false);
        config->setIsMute4Effect(false);
        // Undoes a pause left behind by a level's pause dialog.
        stage::Director::shared().resume();
        config->setIsPause(false);
        VoiceUtil::resumeBackgroundMusic();
        VoiceUtil::resumeAllEffect();
    } else {
        config->setIsMute4BackgroundMusic(true);
        config->setIsMute4Effect(true);
        VoiceUtil::pauseBackgroundMusic();
        VoiceUtil::pauseAllEffect();
    }
    // Heard only when the sound has just been switched on.
    look::click();
}
