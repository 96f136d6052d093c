#include "levels/GameSceneBlowUpStone.hpp"

#include "app/Utils.hpp"
#include "app/VoiceUtil.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/input/Touch.hpp"
#include "stage/resources/TextureCache.hpp"
#include "stage/scene/Director.hpp"

namespace {

constexpr const char* kSection = "Level_BlowUpStone";
constexpr int kBombZ = 10;

// The bomb's pictures are whole image files, not sheet frames.
stage::SpriteFrame* imageFrame(const char* file) {
    stage::Texture* texture = stage::Director::shared().textureCache().addImage(file);
    const stage::Size size = texture->getContentSize();
    return stage::SpriteFrame::createWithTexture(texture, {0, 0, size.width, size.height});
}

}  // namespace

bool GameSceneBlowUpStone::init() {
    if (!GameScene::init()) return false;
    setLevelTag(kTag);
    return true;
}

void GameSceneBlowUpStone::onEnter() {
    GameScene::onEnter();
    registerSingleTouch(0, false);
}

void GameSceneBlowUpStone::onExit() {
    unregisterTouch();
    GameScene::onExit();
}

void GameSceneBlowUpStone::initScene() {
    initScenePrompt(kSection, "scene");
    getMessages()->addObject(stage::String::create(Utils::getString(kSection, "prompt")));
}

bool GameSceneBlowUpStone::touchBegan(stage::Touch* touch) {
    if (checkTouch(touch, getCar(), 0, 0)) carForward();
    return checkTouch(touch, getStone(), 0, 0) && getStone()->isVisible() &&
           getCar()->numberOfRunningActions() == 0;
}

void GameSceneBlowUpStone::touchEnded(stage::Touch* touch) {
    plantBomb(touch);
}

void GameSceneBlowUpStone::touchCancelled(stage::Touch* touch) {
    plantBomb(touch);
}

void GameSceneBlowUpStone::plantBomb(stage::Touch* touch) {
    if (!checkTouch(touch, getStone(), 0, 0)) return;
    stage::Sprite* bomb = stage::Sprite::create("bomb.png");
    bomb->setPosition(convertToNodeSpace(touch->getLocation()));
    addChild(bomb, kBombZ);
    stage::Animation* burn =
        stage::Animation::createWithFrames({imageFrame("bombIgnite1.png"), imageFrame("bombIgnite2.png"),
                                            imageFrame("bombBlast1.png"), imageFrame("bombBlast2.png")},
                                           kFrameSeconds);
    bomb->runAction(stage::Sequence::create(stage::Animate::create(burn), stage::Hide::create()));
    getStone()->runAction(
        stage::Sequence::create(stage::DelayTime::create(burn->getDuration()), stage::Hide::create()));
    VoiceUtil::playEffect("boom.mp3", false);
}

void GameSceneBlowUpStone::update(float dt) {
    GameScene::update(dt);
    if (getStone()->isVisible()) carCollisionStone();
}
