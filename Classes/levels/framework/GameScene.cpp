/*
 * Runs a level from creation to its end. The init functions store what the level declares, and
 * onEnter uses it to build the road world, queue the first hint and register the input. While the
 * level plays, update looks for the car's arrival and the touch helpers lift and drop the stone.
 * An ending passes through gameWin or gameOver, which share the game-over flag so that a late
 * failure cannot follow a win; failAfter delays a failure on a separate node. Pausing changes the
 * director, the config flag, the sound and the accelerometer together, and hideMenu and onExit
 * undo it.
 */
#include "levels/framework/GameScene.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/CommonInterface.hpp"
#include "app/GameConfig.hpp"
#include "app/GameEvents.hpp"
#include "app/Utils.hpp"
#include "app/VoiceUtil.hpp"
#include "levels/framework/CarAndStone.hpp"
#include "levels/framework/GameRandom.hpp"
#include "levels/framework/LevelControler.hpp"
#include "levels/framework/PanelLayer.hpp"
#include "levels/framework/RoadWorld.hpp"
#include "menus/GuideLayer.hpp"
#include "menus/Look.hpp"
#include "menus/ModalLayer.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"
#include "menus/ModalLayer4Menu.hpp"
#include "menus/Screens.hpp"
#include "menus/SurfaceLayer.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/core/Log.hpp"
#include "stage/input/Touch.hpp"
#include "stage/input/TouchDispatcher.hpp"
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

}  // namespace

// Registered before the level itself, so the set holds a finger when the level hears of it.
class GameScene::TouchSetKeeper : public stage::MultiTouchDelegate {
  public:
    // Keeps a plain reference to the level, which is valid because the level owns the keeper.
    explicit TouchSetKeeper(GameScene& level) : level_(level) {}
    void touchesBegan(const stage::TouchList& touches) override {
        // The level may have no touch set; fingers are then not recorded.
        if (stage::Set* set = level_.getTouches())
            for (stage::Touch* touch : touches) set->addObject(touch);
    }
    void touchesEnded(const stage::TouchList& touches) override { forget(touches); }
    void touchesCancelled(const stage::TouchList& touches) override { forget(touches); }

  private:
    // Lifted and cancelled fingers leave the set the same way, so a cancelled one does not linger
    // as if still down.
    void forget(const stage::TouchList& touches) {
        if (stage::Set* set = level_.getTouches())
            for (stage::Touch* touch : touches) set->removeObject(touch);
    }
    GameScene& level_;
};

// Both are defaulted here, where TouchSetKeeper is complete; the unique_ptr member could not
// delete the type the header merely declares.
GameScene::GameScene() = default;
GameScene::~GameScene() = default;

// Puts the state shared by all levels in place, so a level's own setup must come after it. Without
// a panel the level is refused.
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
    // The hint queue must exist before onEnter, where addHint appends to it without a check.
    setMessages(stage::Array::create());

    GameRandom::seedWithClock();
    setKeypadEnabled(true);
    CommonInterface::checkAdWallScore();
    return true;
}

// Keeps the section pointer, not a copy, and reads it again in onEnter, so the text must outlive
// the level's entry; a string constant does.
bool GameScene::initLevel(int tag, const char* section, LevelInput input, const char* sheet) {
    if (!initWithTextureName(sheet)) return false;
    setLevelTag(tag);
    section_ = section;
    input_ = input;
    // Tilt is switched on already here, whereas touches wait for onEnter.
    if (input == LevelInput::SingleTouchAndTilt) setAccelerometerEnabled(true);
    return true;
}

bool GameScene::initLevel(int tag, const char* section, LevelInput input, TrickGesture gesture,
                          const char* sheet) {
    // Stored before the base setup runs, which does not reset it.
    gesture_ = gesture;
    return initLevel(tag, section, input, sheet);
}

bool GameScene::initWithTextureName(const char* name) {
    // The base's own init: a level's init() calls this, so the virtual one would recurse.
    if (!GameScene::init()) return false;
    // With no name both strings stay null, as init() left them, and onExit then has just the
    // shared sheet to remove.
    if (name) {
        setTexturePlistName(stage::String::createWithFormat("%s.plist", name));
        setTexturePngName(stage::String::createWithFormat("%s.png", name));
    }
    return true;
}

// The order matters: the road world comes before initScene, which may move the car or the stone,
// and the section's own hint is queued before those initScene adds. Touches are registered last,
// when the scene they act on is complete.
void GameScene::onEnter() {
    Screens::reportEntered(this);
    stage::Layer::onEnter();
    stage::log("GameScene::onEnter");
    buildRoadWorld();
    if (section_) {
        initScenePrompt(section_, "scene");
        addHint(section_, "prompt");
    }
    initScene();
    addLifeLabel();
    // gameWin compares this registry tag with the last level reached to decide whether the win
    // counts as progress.
    levels().setCurrentLevelTag(getLevelTag());
    scheduleUpdate();
    VoiceUtil::playBackgroundMusic(kMusic, true);
    stage::log("-%d-", getLevelTag());
    openGuideOnFirstLevel();
    if (input_ == LevelInput::SingleTouch || input_ == LevelInput::SingleTouchAndTilt)
        registerSingleTouch(0, false);
    if (input_ == LevelInput::MultiTouch) {
        // A fresh set on each entry means no finger from an earlier stay is counted; the keeper
        // itself is reused.
        setTouches(stage::Set::create());
        if (!touchKeeper_) touchKeeper_ = std::make_unique<TouchSetKeeper>(*this);
        stage::Director::shared().touchDispatcher().addMulti(touchKeeper_.get(), 0);
        registerMultiTouch(0);
    }
}

// Undoes onEnter and also whatever a pause left behind. Touch handlers are removed here even if
// stopLevelInput has already done so.
void GameScene::onExit() {
    unregisterTouch();
    // The dispatcher was given a plain pointer to the keeper, which dies with the level, so it
    // must be taken out before then.
    if (touchKeeper_) stage::Director::shared().touchDispatcher().removeMulti(touchKeeper_.get());
    if (getTouches()) getTouches()->removeAllObjects();
    stage::Layer::onExit();
    stage::log("GameScene::onExit");
    stage::Director& director = stage::Director::shared();
    director.spriteFrameCache().removeSpriteFramesFromFile(kSceneSheet);
    if (getTexturePlistName())
        director.spriteFrameCache().removeSpriteFramesFromFile(getTexturePlistName()->getCString());
    director.textureCache().removeUnusedTextures();
    // A level left from its pause dialog must not leave the game paused or silent.
    director.resume();
    config().setIsPause(false);
    VoiceUtil::resumeBackgroundMusic();
    VoiceUtil::resumeAllEffect();
    VoiceUtil::stopBackgroundMusic(true);
    VoiceUtil::stopAllEffect();
}

void GameScene::buildRoadWorld() {
    RoadWorld::build(*this);
}

void GameScene::addLifeLabel() {
    // The count is read once, when the level enters. A failure counted by gameOver therefore does
    // not change this label, but appears the next time one is built.
    stage::Label* life = stage::Label::create("life: " + std::to_string(config().getFailureTimes()) + " ",
                                              look::kEnglishFont, 30);
    life->setColor(stage::Color3B::black());
    life->setPosition(place(kLifePlace));
    addChild(life, kLifeZ);
    lifeLabel_ = life;
}

void GameScene::openGuideOnFirstLevel() {
    // Other levels, and a level without a panel, get no guide.
    if (getLevelTag() != LevelControler::kFirstLevel || !getPanelLayer()) return;
    PanelLayer* panel = getPanelLayer();
    // A guide the panel already holds is shown again, so entering twice does not stack two of
    // them.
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
    RoadWorld::addTitleCard(*this, section, entry);
}

void GameScene::addHint(const char* section, const char* entry) {
    getMessages()->addObject(stage::String::create(Utils::getString(section, entry)));
}

// Refuses new touches while the game is paused or the level has switched touch off; a level that
// overrides this has to keep that test if it needs it.
bool GameScene::touchBegan(stage::Touch*) {
    if (config().getIsPause()) return false;
    return getIsTouchAvailable();
}

// The box is in the coordinates of the node's parent, while the touch is converted to the level's
// own space; the two agree for direct children. A null touch or node counts as a miss.
bool GameScene::checkTouch(stage::Touch* touch, stage::Node* node, float, float) {
    if (!touch || !node) return false;
    return node->boundingBox().containsPoint(convertToNodeSpace(touch->getLocation()));
}

void GameScene::update(float) {
    updateArrival();
}

// Both tests must hold: touching boxes alone could win too early with wide sprites. From its start
// at -316 the car is 697 units from a signpost at 381, so it must cover at least 552 units before
// the distance is within 145.
bool GameScene::updateArrival() {
    stage::Sprite* car = getCar();
    stage::Sprite* signpost = getSignpost();
    if (!car || !signpost || getIsGameOver()) return false;
    const bool arrived = car->boundingBox().intersectsRect(signpost->boundingBox()) &&
                         std::fabs(car->getPositionX() - signpost->getPositionX()) <= kArrivalDistance;
    if (!arrived) return false;
    // The fingers let go before the win dialog is added, so the level holds no press beneath it.
    stopLevelInput();
    car->stopAllActions();
    gameWin(nullptr, kWinText);
    return true;
}

// Held touches are cancelled first, while the level is still registered and its cancel handlers
// can run. Repeated calls are expected: crash calls this and then failAfter does so again.
void GameScene::stopLevelInput() {
    releaseHeldTouches();
    unregisterTouch();
    if (touchKeeper_) stage::Director::shared().touchDispatcher().removeMulti(touchKeeper_.get());
    // Emptied here as well, so code reading the set after the end finds no fingers in it.
    if (getTouches()) getTouches()->removeAllObjects();
    setAccelerometerEnabled(false);
    unscheduleUpdate();
}

// The first decision stands. After failAfter(1.4) a call to failAfter(0.5) is ignored and the
// failure still comes at 1.4 s.
void GameScene::failAfter(float seconds) {
    if (endDecided()) return;
    // Set before the input stops, because that runs the level's cancel handlers, and a handler
    // that calls failAfter must find the end already decided.
    endDecided_ = true;
    stopLevelInput();
    if (!endClock_) {
        endClock_ = stage::Node::create();
        addChild(endClock_.get());
    }
    endClock_->runAction(stage::Sequence::create(stage::DelayTime::create(seconds),
                                                 stage::CallFunc::create(this, &GameScene::failNow)));
}

// If the level was won while the clock ran, gameOver sees that and does nothing.
void GameScene::failNow() {
    gameOver(nullptr, nullptr);
}

void GameScene::releaseHeldTouches() {
    // The level itself and the panel's buttons; never a dialog, which keeps its press.
    const stage::Node* const level = this;
    // A cancel handler may itself end the level and come back here. Restoring the old value keeps
    // the flag true until the outermost call is done.
    const bool wasTaking = fingersTakenAway_;
    fingersTakenAway_ = true;
    stage::Director::shared().touchDispatcher().releaseHeld([level](stage::Object* handler) {
        // Climbs from the handler to its ancestors. Meeting a dialog before the level means the
        // press belongs to the dialog; a handler that is not a node under this level is also left
        // alone.
        for (const auto* n = dynamic_cast<const stage::Node*>(handler); n; n = n->getParent()) {
            if (n == level) return true;
            if (dynamic_cast<const ModalLayer*>(n)) return false;
        }
        return false;
    });
    fingersTakenAway_ = wasTaking;
}

void GameScene::dialogOpened() {
    releaseHeldTouches();
}

// Stops the level, shows the dialog, then books the progress. A second call still stops timers and
// actions but leaves at the dialog check, so the reward is not paid twice.
void GameScene::gameWin(stage::Node*, const char*) {
    // Keeps the level alive to the end of this function, even if something called on the way
    // releases it.
    const stage::Ref<GameScene> self(this);
    // Also drops a pending stoneFall timer, so the stone does not fall behind the dialog.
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
    // Winning the furthest level reached moves progress on and pays. With the last tag at 5, a win
    // on 5 raises it to 6 and adds 10; replaying 3 afterwards changes neither.
    if (registry.getCurrentLevelTag() == registry.getLastLevelTag()) {
        registry.setLastLevelTag(registry.getCurrentLevelTag() + 1);
        config().addScore(kWinReward);
        CommonInterface::statisticalPassLevel();
    }
    // True on tags 3, 6, 9 and so on, until the config says the comment is finished.
    if (getLevelTag() % 3 == 0 && !config().getIsCommentFinish()) CommonInterface::gameingShowGoodComment();
    setIsGameOver(true);
    gameEvents().win(getLevelTag());
}

// Shows the failure dialog and counts the failure. The guard matters for the counter: a second
// pass would cost another failure for the same attempt.
void GameScene::gameOver(stage::Node*, const char*) {
    // After a win, or a second time (two crash tests in one frame): nothing.
    if (getPGameWin() || getIsGameOver()) return;
    VoiceUtil::stopBackgroundMusic(true);
    VoiceUtil::stopAllEffect();
    unscheduleUpdate();
    if (ModalLayer4GameOver* dialog = ModalLayer4GameOver::create()) addChild(dialog, kDialogZ);
    config().failureAgain();
    setIsGameOver(true);
    gameEvents().over(getLevelTag());
}

// Closes an open pause dialog even after the level is over, but opens one just while the level is
// still going.
void GameScene::keyBackClicked() {
    if (getMenuIsShow())
        hideMenu();
    else if (!getIsGameOver())
        showMenu();
}

void GameScene::keyMenuClicked() {
    if (!getMenuIsShow() && !getIsGameOver()) showMenu();
}

// Pauses the director, which also holds the clock of a decided failure, and mutes the sound.
// hideMenu reverses each step.
void GameScene::showMenu() {
    if (!getMenuLayer()) {
        ModalLayer4Menu* menu = ModalLayer4Menu::create();
        // Leaves before pausing: a paused game without a dialog would give the player no menu to
        // close.
        if (!menu) return;
        menu->setPosition({0, 0});
        setMenuLayer(menu);
    }
    if (!getMenuLayer()->getParent()) addChild(getMenuLayer(), kDialogZ);
    // The old value is kept in the test because a second call finds the accelerometer already off;
    // without it, hideMenu would forget to switch tilt back on.
    tiltWithheld_ = tiltWithheld_ || isAccelerometerEnabled();
    setAccelerometerEnabled(false);
    stage::Director::shared().pause();
    config().setIsPause(true);
    VoiceUtil::pauseBackgroundMusic();
    VoiceUtil::pauseAllEffect();
    setMenuIsShow(true);
}

void GameScene::hideMenu() {
    if (ModalLayer4Menu* menu = getMenuLayer()) {
        // The level holds a plain pointer, so it is cleared before removal, which may destroy the
        // dialog.
        setMenuLayer(nullptr);
        removeChild(menu, true);
    }
    stage::Director::shared().resume();
    config().setIsPause(false);
    VoiceUtil::resumeBackgroundMusic();
    VoiceUtil::resumeAllEffect();
    setMenuIsShow(false);
    // Tilt returns if the pause took it away, but not to a level whose end is already decided.
    if (tiltWithheld_ && !endDecided()) setAccelerometerEnabled(true);
    tiltWithheld_ = false;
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

// Leaves the skip to the panel; without a panel nothing happens.
void GameScene::skipLevel() {
    if (PanelLayer* panel = getPanelLayer()) panel->skipCallback(nullptr);
}

void GameScene::refreshScore() {
    if (PanelLayer* panel = getPanelLayer()) panel->refreshScore();
}

void GameScene::gotoLevelSelectScene() {
    stage::log("GameScene::gotoLevelSelectScene 关卡选择");
    look::click();
    stage::Director::shared().replaceScene(Screens::levelSelectScene());
}

// --- the car and the stone ---

stage::Rect GameScene::carHitBox() const {
    // Reads the car without a null check, so call this only while the level has one.
    return CarAndStone::hitBox(*getCar());
}

void GameScene::carForward() {
    CarAndStone::drive(getCar());
}

bool GameScene::carIntersects(stage::Sprite* sprite) {
    return sprite && getCar() && CarAndStone::meets(*getCar(), *sprite);
}

bool GameScene::carCollisionStone(float knockHeight, stage::Vec2 carShrink, stage::Vec2 stoneShrink) {
    return CarAndStone::crash(*this, knockHeight, carShrink, stoneShrink);
}

// Called back by CarAndStone::crash for a front hit near the car's height; a level can also call
// it directly.
void GameScene::stoneCollision() {
    CarAndStone::knock(getStone());
}

stage::FiniteTimeAction* GameScene::rollStone(float seconds, stage::Vec2 by, float degrees) {
    return CarAndStone::roll(seconds, by, degrees);
}

stage::FiniteTimeAction* GameScene::rollStoneTo(float seconds, stage::Vec2 to, float degrees) {
    return CarAndStone::rollTo(seconds, to, degrees);
}

stage::FiniteTimeAction* GameScene::driveCar(float frameSeconds, int loops, stage::Vec2 by) {
    return CarAndStone::drive(frameSeconds, loops, by);
}

stage::FiniteTimeAction* GameScene::driveCarTo(float frameSeconds, int loops, stage::Vec2 to) {
    return CarAndStone::driveTo(frameSeconds, loops, to);
}

// --- the level kit ---

stage::Vec2 GameScene::place(stage::Vec2 offset) {
    return look::center(offset.x, offset.y);
}

stage::SpriteFrame* GameScene::imageFrame(const char* file) {
    // The texture is used at once, so the file must be one that loads.
    stage::Texture* texture = stage::Director::shared().textureCache().addImage(file);
    const stage::Size size = texture->getContentSize();
    return stage::SpriteFrame::createWithTexture(texture, {0, 0, size.width, size.height});
}

stage::Animate* GameScene::imageAnimate(std::initializer_list<const char*> files, float secondsPerFrame,
                                        int loops) {
    std::vector<stage::SpriteFrame*> frames;
    for (const char* file : files) frames.push_back(imageFrame(file));
    return stage::Animate::create(
        stage::Animation::createWithFrames(frames, secondsPerFrame, std::max(loops, 1)));
}

void GameScene::showImage(stage::Sprite* sprite, const char* file) {
    if (sprite) sprite->setDisplayFrame(imageFrame(file));
}

// The failure clock starts with this call, not when the returned action runs, so run the action
// right away. A delay of 1 fails the level after 3 s; a negative delay counts as 0 and fails it
// after 2 s.
stage::Action* GameScene::shuffleThenFail(float delay, stage::Size grid, unsigned seed) {
    failAfter(std::max(delay, 0.0f) + kShuffleSeconds);
    stage::FiniteTimeAction* shuffle = stage::ShuffleTiles::create(kShuffleSeconds, grid, seed);
    if (delay > 0) return stage::Sequence::create(stage::DelayTime::create(delay), shuffle);
    return shuffle;
}

// Refuses a stone that is already moving, so a falling stone cannot be caught again.
bool GameScene::liftStoneBegan(stage::Touch* touch) {
    stage::Sprite* stone = getStone();
    if (!checkTouch(touch, stone, 0, 0) || stone->numberOfRunningActions() > 0) return false;
    scheduleOnce(&GameScene::stoneFall, kStoneHoldSeconds);
    return true;
}

void GameScene::liftStoneMoved(stage::Touch* touch) {
    // A pending timer is not restarted: moving the finger never keeps the stone up.
    scheduleOnce(&GameScene::stoneFall, kStoneHoldSeconds);
    stage::Sprite* stone = getStone();
    if (!stone || stone->numberOfRunningActions() > 0) return;
    // Only the height follows the finger, and it is held at the home height: from 12 units above
    // home, a pull of 20 down ends exactly at home.
    stone->setPositionY(std::max(place(kStoneHome).y, stone->getPositionY() + touch->getDelta().y));
}

// May be called by the timer and again when the finger lifts: dropStoneTo ignores a stone that is
// already falling or at rest.
void GameScene::stoneFall(float) {
    dropStoneTo(kStoneHome);
}

bool GameScene::dropStoneTo(stage::Vec2 offset) {
    stage::Sprite* stone = getStone();
    if (!stone || stone->numberOfRunningActions() > 0) return false;
    // A stone at or below the target stays where it is; this drop never moves one upwards or plays
    // the landing sound for it.
    if (stone->getPositionY() <= place(offset).y) return false;
    // The level hears of the fall before the action starts, so it can let go of the stone first.
    stoneFalls();
    stone->runAction(stage::Sequence::create(
        stage::EaseIn::create(stage::MoveTo::create(kStoneDropSeconds, place(offset)), kStoneDropRate),
        stage::CallFunc::create(this, &GameScene::stoneOnFloor)));
    return true;
}

void GameScene::stoneOnFloor() {
    VoiceUtil::playEffect("stone_fall.mp3", false);
}
