#include "levels/framework/GameScene.hpp"

#include <cmath>
#include <string>

#include "app/CommonInterface.hpp"
#include "app/GameConfig.hpp"
#include "app/GameEvents.hpp"
#include "app/Utils.hpp"
#include "app/VoiceUtil.hpp"
#include "levels/framework/GameRandom.hpp"
#include "levels/framework/LevelControler.hpp"
#include "levels/framework/PanelLayer.hpp"
#include "menus/GuideLayer.hpp"
#include "menus/Look.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"
#include "menus/ModalLayer4Menu.hpp"
#include "menus/Screens.hpp"
#include "menus/SurfaceLayer.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/core/Log.hpp"
#include "stage/input/Touch.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/resources/TextureCache.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Label.hpp"
#include "stage/scene/Scene.hpp"

namespace {

GameConfig& config() {
    return *GameConfig::shareConfig();
}

LevelControler& levels() {
    return *LevelControler::shareControler();
}

// A damage picture is a whole image file, not a sheet frame.
stage::SpriteFrame* imageFrame(const char* file) {
    stage::Texture* texture = stage::Director::shared().textureCache().addImage(file);
    const stage::Size size = texture->getContentSize();
    return stage::SpriteFrame::createWithTexture(texture, {0, 0, size.width, size.height});
}

}  // namespace

GameScene::GameScene() = default;
GameScene::~GameScene() = default;

bool GameScene::init() {
    if (!stage::Layer::init()) return false;
    const stage::Size win = stage::Director::shared().getWinSize();
    stage::log("winsize -> width :%f  height:%f", win.width, win.height);
    // The registry answers the services' questions about levels from now on.
    LevelControler::shareControler();

    PanelLayer* panel = PanelLayer::create();
    if (!panel) return false;
    setPanelLayer(panel);
    addChild(panel, kPanelZ);
    addChild(SurfaceLayer::create(), kSurfaceZ);

    setMenuLayer(nullptr);
    setPGameWin(nullptr);
    setActors(nullptr);
    setTexturePlistName(nullptr);
    setTexturePngName(nullptr);
    setIsTouchAvailable(true);
    setIsGameOver(false);
    setMenuIsShow(false);
    setMessages(stage::Array::create());

    GameRandom::seedWithClock();
    setKeypadEnabled(true);
    CommonInterface::checkAdWallScore();
    return true;
}

bool GameScene::initWithTextureName(const char* name) {
    if (!init()) return false;
    if (name) {
        setTexturePlistName(stage::String::createWithFormat("%s.plist", name));
        setTexturePngName(stage::String::createWithFormat("%s.png", name));
    }
    return true;
}

void GameScene::onEnter() {
    Screens::reportEntered(this);
    stage::Layer::onEnter();
    stage::log("GameScene::onEnter");
    buildRoadWorld();
    initScene();
    addLifeLabel();
    levels().setCurrentLevelTag(getLevelTag());
    scheduleUpdate();
    VoiceUtil::playBackgroundMusic(kMusic, true);
    stage::log("-%d-", getLevelTag());
    openGuideOnFirstLevel();
}

void GameScene::onExit() {
    stage::Layer::onExit();
    stage::log("GameScene::onExit");
    stage::Director& director = stage::Director::shared();
    director.spriteFrameCache().removeSpriteFramesFromFile(kSceneSheet);
    director.textureCache().removeUnusedTextures();
    // A level left from its pause dialog must not leave the game paused or silent.
    director.resume();
    config().setIsPause(false);
    VoiceUtil::resumeBackgroundMusic();
    VoiceUtil::resumeAllEffect();
    VoiceUtil::stopBackgroundMusic(true);
    VoiceUtil::stopAllEffect();
}

stage::Sprite* GameScene::addWorldSprite(const char* frame, float dx, float dy, int z) {
    stage::Sprite* sprite = stage::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(look::center(dx, dy));
    addChild(sprite, z);
    return sprite;
}

void GameScene::sway(stage::Node* cloud) {
    const float d = 2 + 2 * GameRandom::next();
    const float dx = (2 * GameRandom::next() - 1) * 25;
    const float t1 = 1.5f * GameRandom::next();
    const float t2 = 1.5f * GameRandom::next();
    cloud->runAction(stage::RepeatForever::create(
        stage::Sequence::create(stage::MoveBy::create(d, {dx, 0}), stage::DelayTime::create(t1),
                                stage::MoveBy::create(d, {-dx, 0}), stage::DelayTime::create(t2))));
}

void GameScene::buildRoadWorld() {
    stage::Director::shared().spriteFrameCache().addSpriteFramesWithFile(kSceneSheet);
    addWorldSprite("background.png", 0, 0, kBackgroundZ);

    sway(addWorldSprite("cloud.png", -233, 97, kWorldZ));
    setThunderCloud(addWorldSprite("cloudThunder.png", 174, 116, kWorldZ));
    sway(getThunderCloud());
    setRainCloud(addWorldSprite("cloudRain.png", -17, 128, kWorldZ));
    sway(getRainCloud());

    setTree(addWorldSprite("tree0.png", -82, -55, kWorldZ));
    addWorldSprite("tree1.png", -267, -69, kWorldZ);
    addWorldSprite("tree2.png", 180, -97, kWorldZ);

    setSignpost(addWorldSprite("signpost.png", 381, -117, kWorldZ));
    stage::Label* number = stage::Label::create(std::to_string(getLevelTag()), look::fontName(), 50);
    number->setColor(stage::Color3B::black());
    number->setPosition({30, 85});
    getSignpost()->addChild(number);

    setStone(addWorldSprite("stone.png", 69, -112, kWorldZ));
    setCar(addWorldSprite("car0.png", -316, -123, kCarZ));
    setGroundRight(addWorldSprite("groundRight.png", 255, -242, kCarZ));
    setGroundLeft(addWorldSprite("groundLeft.png", -176, -244, kCarZ));
}

void GameScene::addLifeLabel() {
    stage::Label* life = stage::Label::create("life: " + std::to_string(config().getFailureTimes()) + " ",
                                              look::kEnglishFont, 30);
    life->setColor(stage::Color3B::black());
    life->setPosition(look::center(-348, 175));
    addChild(life, kLifeZ);
}

void GameScene::openGuideOnFirstLevel() {
    if (getLevelTag() != LevelControler::kFirstLevel || !getPanelLayer()) return;
    PanelLayer* panel = getPanelLayer();
    if (GuideLayer* shown = panel->getGuideLayer()) {
        shown->setVisible(true);
        return;
    }
    GuideLayer* guide = GuideLayer::create();
    if (!guide) return;
    guide->setOpenerCode(GuideOpener::Panel);
    panel->setGuideLayer(guide);
    panel->addChild(guide, PanelLayer::kDialogZ);
}

void GameScene::initScenePrompt(const char* section, const char* entry) {
    stage::Sprite* card = addWorldSprite("tip-bg.png", 338, 60, kWorldZ);
    const stage::Size size = card->getContentSize();
    stage::Label* text = stage::Label::create(Utils::getString(section, entry), look::fontName(), 24,
                                              {size.width - 5, size.height - 1}, stage::TextHAlign::Center,
                                              stage::TextVAlign::Center);
    text->setColor(stage::Color3B::black());
    text->setPosition({size.width / 2, size.height / 2});
    card->addChild(text);
    card->runAction(stage::Repeat::create(
        stage::Sequence::create(stage::ScaleTo::create(0.8f, 1.1f), stage::ScaleTo::create(0.8f, 1.0f)), 4));
}

bool GameScene::touchBegan(stage::Touch*) {
    if (config().getIsPause()) return false;
    return getIsTouchAvailable();
}

bool GameScene::checkTouch(stage::Touch* touch, stage::Node* node, float, float) {
    if (!touch || !node) return false;
    return node->boundingBox().containsPoint(convertToNodeSpace(touch->getLocation()));
}

void GameScene::update(float) {
    stage::Sprite* car = getCar();
    stage::Sprite* signpost = getSignpost();
    if (!car || !signpost) return;
    const bool arrived = car->boundingBox().intersectsRect(signpost->boundingBox()) &&
                         std::fabs(car->getPositionX() - signpost->getPositionX()) <= kArrivalDistance;
    if (!arrived) return;
    unregisterTouch();
    setAccelerometerEnabled(false);
    unscheduleUpdate();
    car->stopAllActions();
    gameWin(nullptr, kWinText);
}

void GameScene::gameWin(stage::Node*, const char*) {
    const stage::Ref<GameScene> self(this);
    unscheduleAllSelectors();
    stopAllActions();
    if (getCar()) getCar()->stopAllActions();
    if (getPGameWin()) return;

    VoiceUtil::stopBackgroundMusic(true);
    VoiceUtil::stopAllEffect();
    unscheduleUpdate();
    ModalLayer4GameWin* dialog = ModalLayer4GameWin::create();
    setPGameWin(dialog);
    if (dialog) addChild(dialog, kDialogZ);

    LevelControler& registry = levels();
    if (registry.getCurrentLevelTag() == registry.getLastLevelTag()) {
        registry.setLastLevelTag(registry.getCurrentLevelTag() + 1);
        config().addScore(kWinReward);
        CommonInterface::statisticalPassLevel();
    }
    if (getLevelTag() % 3 == 0 && !config().getIsCommentFinish()) CommonInterface::gameingShowGoodComment();
    setIsGameOver(true);
    gameEvents().win(getLevelTag());
}

void GameScene::gameOver(stage::Node*, const char*) {
    if (getPGameWin()) return;
    VoiceUtil::stopBackgroundMusic(true);
    VoiceUtil::stopAllEffect();
    unscheduleUpdate();
    if (ModalLayer4GameOver* dialog = ModalLayer4GameOver::create()) addChild(dialog, kDialogZ);
    config().failureAgain();
    setIsGameOver(true);
    gameEvents().over(getLevelTag());
}

void GameScene::keyBackClicked() {
    if (getMenuIsShow())
        hideMenu();
    else if (!getIsGameOver())
        showMenu();
}

void GameScene::keyMenuClicked() {
    if (!getMenuIsShow() && !getIsGameOver()) showMenu();
}

void GameScene::showMenu() {
    if (!getMenuLayer()) {
        ModalLayer4Menu* menu = ModalLayer4Menu::create();
        if (!menu) return;
        menu->setPosition({0, 0});
        setMenuLayer(menu);
    }
    if (!getMenuLayer()->getParent()) addChild(getMenuLayer(), kDialogZ);
    stage::Director::shared().pause();
    config().setIsPause(true);
    VoiceUtil::pauseBackgroundMusic();
    VoiceUtil::pauseAllEffect();
    setMenuIsShow(true);
}

void GameScene::hideMenu() {
    if (ModalLayer4Menu* menu = getMenuLayer()) {
        setMenuLayer(nullptr);
        removeChild(menu, true);
    }
    stage::Director::shared().resume();
    config().setIsPause(false);
    VoiceUtil::resumeBackgroundMusic();
    VoiceUtil::resumeAllEffect();
    setMenuIsShow(false);
}

void GameScene::gotoNextLevelScene() {
    stage::log("GameScene::gotoNextLevelScene 下一关");
    levels().setCurrentLevelTag(getLevelTag() + 1);
    stage::Director::shared().replaceScene(levels().getSceneByTag(getLevelTag() + 1));
}

void GameScene::restart() {
    stage::Director::shared().replaceScene(levels().getSceneByTag(getLevelTag()));
}

void GameScene::gotoHomeScene() {
    stage::log("GameScene::gotoHomeScene 首页");
    stage::Director::shared().replaceScene(Screens::homeScene());
}

void GameScene::gotoLevelSelectScene() {
    stage::log("GameScene::gotoLevelSelectScene 关卡选择");
    look::click();
    stage::Director::shared().replaceScene(Screens::levelSelectScene());
}

stage::Rect GameScene::carHitBox() const {
    const stage::Rect box = getCar()->boundingBox();
    return {box.getMinX() + kCarRearMargin, box.getMinY() + kCarBottomMargin, box.size.width - kCarRearMargin,
            box.size.height - kCarBottomMargin};
}

void GameScene::carForward() {
    stage::Sprite* car = getCar();
    if (!car || car->numberOfRunningActions() > 0) return;
    stage::Animate* wheels = Utils::createFramesAnimate(0.35f, 0.35f, 60, "car1.png", "car2.png", nullptr);
    stage::MoveBy* drive = stage::MoveBy::create(wheels->getDuration(), {kDriveDistance, 0});
    car->runAction(stage::Spawn::create(wheels, drive));
    VoiceUtil::playEffect("car_run.mp3", false);
}

bool GameScene::carIntersects(stage::Sprite* sprite) {
    if (!sprite || !getCar()) return false;
    return Utils::shrinkRect(sprite->boundingBox(), 0.08f, 0.08f).intersectsRect(carHitBox());
}

bool GameScene::carCollisionStone() {
    stage::Sprite* car = getCar();
    stage::Sprite* stone = getStone();
    if (!car || !stone) return false;
    const stage::Rect carBox = Utils::shrinkRect(carHitBox(), 0.02f, 0.02f);
    const stage::Rect stoneBox = Utils::shrinkRect(stone->boundingBox(), 0.04f, 0.04f);
    if (!carBox.intersectsRect(stoneBox)) return false;

    car->stopAllActions();
    VoiceUtil::stopAllEffect();
    VoiceUtil::playEffect("collide_stone.mp3", false);
    unregisterTouch();
    setAccelerometerEnabled(false);

    const stage::Vec2 c = car->getPosition();
    const stage::Vec2 s = stone->getPosition();
    const char* first = nullptr;
    const char* second = nullptr;
    if (s.x - c.x > kFrontHitDistance) {
        stage::log("车头损坏");
        first = "carCrackUp1.png";
        second = "carCrackUp2.png";
        if (std::fabs(s.y - c.y) < kKnockHeight) stoneCollision();
    } else if (c.x - s.x > kRearHitDistance) {
        stage::log("车尾损坏");
        first = "carCrackUp3.png";
        second = "carCrackUp4.png";
    } else {
        stage::log("车身损坏");
        const bool stoneUnderneath = c.y > s.y;
        first = stoneUnderneath ? "carFracture1.png" : "carSmash1.png";
        second = stoneUnderneath ? "carFracture2.png" : "carSmash2.png";
    }
    stage::Animation* damage =
        stage::Animation::createWithFrames({imageFrame(first), imageFrame(second)}, 0.3f);
    car->runAction(stage::Sequence::create(stage::Animate::create(damage), stage::DelayTime::create(0.8f),
                                           stage::CallFuncND::create(this, &GameScene::gameOver, nullptr)));
    unscheduleUpdate();
    return true;
}

void GameScene::stoneCollision() {
    stage::Sprite* stone = getStone();
    if (!stone) return;
    stone->stopAllActions();
    stone->runAction(stage::Sequence::create(
        stage::Spawn::create(stage::MoveBy::create(0.5f, {60, 0}), stage::RotateBy::create(0.5f, 420)),
        stage::Spawn::create(stage::MoveBy::create(0.3f, {-20, 0}), stage::RotateBy::create(0.3f, -60))));
}
