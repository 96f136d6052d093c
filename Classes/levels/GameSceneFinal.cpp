#include "levels/GameSceneFinal.hpp"

#include <string>

#include "app/CommonInterface.hpp"
#include "app/GameConfig.hpp"
#include "app/Utils.hpp"
#include "app/VoiceUtil.hpp"
#include "levels/framework/GameRandom.hpp"
#include "levels/framework/PanelLayer.hpp"
#include "menus/GuideLayer.hpp"
#include "menus/LevelSelectScene.hpp"
#include "menus/Look.hpp"
#include "menus/MainScene.hpp"
#include "menus/ScreenBands.hpp"
#include "menus/Screens.hpp"
#include "menus/ShareLayer.hpp"
#include "menus/StoreLayer.hpp"
#include "menus/TopRow.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/core/Array.hpp"
#include "stage/menu/Menu.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"

namespace {

stage::MenuItemSprite* placed(stage::MenuItemSprite* item, float dx, float dy) {
    item->setPosition(look::center(dx, dy));
    return item;
}

float uniform(float from, float to) {
    return from + (to - from) * GameRandom::next();
}

// Each cloud drifts to and fro at its own pace, drawn once as the page is built.
void drift(stage::Node* cloud) {
    const float seconds = uniform(1.5f, 3.5f);
    const float dx = uniform(-20, 20);
    const float rest1 = uniform(0, 1.5f);
    const float rest2 = uniform(0, 1.5f);
    cloud->runAction(stage::RepeatForever::create(
        stage::Sequence::create(stage::MoveBy::create(seconds, {dx, 0}), stage::DelayTime::create(rest1),
                                stage::MoveBy::create(seconds, {-dx, 0}), stage::DelayTime::create(rest2))));
}

}  // namespace

GameSceneFinal::~GameSceneFinal() = default;

GameSceneFinal* GameSceneFinal::create() {
    return stage::makeAutoreleased<GameSceneFinal>();
}

bool GameSceneFinal::init() {
    if (!GameScene::init()) return false;
    setLevelTag(kLevelTag);
    setInfoLayer(nullptr);
    setMoreLayer(nullptr);
    return true;
}

// Nothing of a level's entering runs here: no road, no life label or title card, no
// current level recorded, no win check and no level music.
void GameSceneFinal::onEnter() {
    Screens::reportEntered(this);
    stage::Layer::onEnter();
    stage::Director::shared().spriteFrameCache().addSpriteFramesWithFile(kSheet);
    initScene();
    VoiceUtil::playBackgroundMusic(kMusic, true);
}

void GameSceneFinal::onExit() {
    stage::Layer::onExit();
    // This sheet has a "background.png" of its own. The level map loads no sheet when
    // it enters and takes its backdrop by that name from the sheets loaded at launch,
    // so the ending's picture must not outlive the ending.
    stage::Director::shared().spriteFrameCache().removeSpriteFramesFromFile(kSheet);
    // The ending keeps its music for the next screen, so it skips the level base's
    // leaving step; but left from its pause dialog it must not leave the game paused
    // or silent there.
    stage::Director::shared().resume();
    GameConfig::shareConfig()->setIsPause(false);
    VoiceUtil::resumeBackgroundMusic();
    VoiceUtil::resumeAllEffect();
}

void GameSceneFinal::initScene() {
    if (PanelLayer* panel = getPanelLayer()) {
        setPanelLayer(nullptr);
        removeChild(panel, true);
    }
    addChild(look::picture("background.png"), kBackgroundZ);

    addChild(topRow::shareBar(), kShareZ);

    addTopRow();

    stage::Label* coins = topRow::coinCount();
    setScoreLabel(coins);
    addChild(coins, kScoreZ);

    setInfoLayer(stage::Layer::create());
    setMoreLayer(stage::Layer::create());
    buildInfoPage();
    buildClosingPage();
}

void GameSceneFinal::addTopRow() {
    stage::Menu* menu = stage::Menu::create();
    menu->setPosition(look::center());
    stage::MenuItemSprite* feedback = topRow::feedbackButton(this, &GameSceneFinal::menuFeedbackCallback);
    feedback->setPosition(topRow::kFeedback);
    menu->addChild(feedback);
    stage::MenuItemSprite* store = topRow::shoppingButton(this, &GameSceneFinal::menuShoppingCallback);
    store->setPosition(topRow::kShopping);
    menu->addChild(store);
    stage::MenuItemSprite* guide =
        topRow::guideButton(topRow::kWideGuideScaleX, this, &GameSceneFinal::menuGuideCallback);
    guide->setPosition(topRow::kGuide);
    menu->addChild(guide);
    addChild(menu, kTopMenuZ);
}

void GameSceneFinal::buildInfoPage() {
    stage::Layer* page = getInfoLayer();
    page->addChild(look::picture(look::pick("terminate-info.png", "terminate-info_en.png"), 0, -10));

    stage::Menu* next = stage::Menu::create(look::button(
        look::pick("nextStation-1.png", "nextStation_1_en.png"),
        look::pick("nextStation-2.png", "nextStation_2_en.png"), this, &GameSceneFinal::nextStationCallback));
    next->setPosition(look::center(200, -240));
    page->addChild(next);

    stage::Label* life = stage::Label::create(
        "life: " + std::to_string(GameConfig::shareConfig()->getFailureTimes()) + " ", "Zapfino", 20);
    life->setColor(stage::Color3B::black());
    life->setPosition(look::center(-348, 175));
    page->addChild(life, 2);

    addChild(page, kPageZ);
}

void GameSceneFinal::buildClosingPage() {
    stage::Layer* page = getMoreLayer();

    stage::Sprite* cloud = look::picture("cloud0_1.png", -332, 156);
    Utils::playAnimation(cloud, 1.2f, 1.2f, -1, "cloud0_1.png", "cloud0_2.png", "cloud0_3.png", nullptr);
    page->addChild(cloud);
    const struct {
        const char* name;
        float dx, dy;
    } clouds[] = {{"cloud1.png", -253, 119},
                  {"cloud2.png", -17, 167},
                  {"cloud3.png", 145, 138},
                  {"cloud4.png", 368, 139}};
    for (const auto& c : clouds) {
        stage::Sprite* drifting = look::picture(c.name, c.dx, c.dy);
        drift(drifting);
        page->addChild(drifting);
    }

    stage::Sprite* car = look::picture("carFlying1.png", -122, 93);
    Utils::playAnimation(car, 0.4f, 0.4f, -1, "carFlying1.png", "carFlying2.png", nullptr);
    page->addChild(car);
    page->addChild(look::picture("street_sign.png", 327, 29));
    page->addChild(look::picture(look::pick("rift_valley.png", "rift_valley_en.png"), 7, -154));

    // The menu sits at the origin, so its items are placed in window coordinates.
    stage::Menu* menu = stage::Menu::create();
    menu->setPosition({0, 0});
    menu->addChild(placed(
        look::button("terminate-home-1.png", "terminate-home-2.png", this, &GameSceneFinal::gotoHomeCallback),
        -125, -248));
    menu->addChild(placed(look::button("terminate-list-1.png", "terminate-list-2.png", this,
                                       &GameSceneFinal::gotoLevelSelectCallback),
                          100, -248));
    // The badge takes a tap and does nothing with it.
    stage::MenuItemSprite* badge = stage::MenuItemSprite::create(
        stage::Sprite::createWithSpriteFrameName(look::pick("recommend.png", "recommended_en.png")), nullptr);
    menu->addChild(placed(badge, 245, -250));
    const stage::Array* versions = GameConfig::shareConfig()->getMoreVersion();
    if (versions && versions->count() > 0) {
        const char* name = look::pick("move-version.png", "move-version_en.png");
        menu->addChild(
            placed(look::button(name, name, this, &GameSceneFinal::gotoMoreVersionCallback), 0, -185));
    }
    page->addChild(menu);

    page->setVisible(false);
    addChild(page, kPageZ);
}

void GameSceneFinal::setStoreLayer(StoreLayer* store) {
    storeLayer_ = store;
}

void GameSceneFinal::setGuideLayer(GuideLayer* guide) {
    guideLayer_ = guide;
}

// Unlike the menu screens, the ending stays silent when it holds no such dialog: a
// stray close is not a button the player pressed here.
void GameSceneFinal::removeStore() {
    if (!getStoreLayer()) return;
    topRow::closeDialog(this, getStoreLayer(), &GameSceneFinal::setStoreLayer);
}

void GameSceneFinal::removeGuide() {
    if (!getGuideLayer()) return;
    topRow::closeDialog(this, getGuideLayer(), &GameSceneFinal::setGuideLayer);
}

void GameSceneFinal::menuGuideCallback(stage::Object*) {
    topRow::openGuide(this, GuideOpener::FinalLevel, kDialogZ);
}

void GameSceneFinal::menuFeedbackCallback(stage::Object*) {
    look::click();
    CommonInterface::feedback();
}

void GameSceneFinal::menuShoppingCallback(stage::Object*) {
    topRow::openStore(this, StoreOpener::FinalLevel, kDialogZ);
}

void GameSceneFinal::nextStationCallback(stage::Object*) {
    look::click();
    getInfoLayer()->setVisible(false);
    getMoreLayer()->setVisible(true);
    // The closing page stands on darker earth than the station board: the bands follow.
    ScreenBands::paintFor(kClosingPageBands);
}

void GameSceneFinal::gotoHomeCallback(stage::Object*) {
    look::click();
    stage::Director::shared().replaceScene(MainScene::scene());
}

void GameSceneFinal::gotoLevelSelectCallback(stage::Object*) {
    look::click();
    stage::Director::shared().replaceScene(LevelSelectScene::scene());
}

void GameSceneFinal::gotoMoreVersionCallback(stage::Object*) {
    look::click();
    CommonInterface::goMoreVresion(0);
}
