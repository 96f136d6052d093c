/*
 * Runs a level in which a tap starts or halts the car and update tests, in this order, arrival,
 * the storm and the stone. The steps share little state: the car's tag says whether taps still
 * count, tagged actions show that a bounce or shove is still running, and the lightning sprite
 * records whether the storm has begun. The stone can also be lifted, and it drops when the finger
 * rests or lets go.
 */
#include "levels/GameSceneHitTenTimes.hpp"

#include <algorithm>
#include <cmath>

#include "app/Utils.hpp"
#include "app/VoiceUtil.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/input/Touch.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"

namespace {

constexpr float kRainCloudShift = -50;
constexpr float kBumpSeconds = 1;

// Null once the storm's sequence has removed the sprite, which is how update knows to skip the
// storm from then on.
stage::Sprite* lightningOf(const stage::Node* level) {
    return static_cast<stage::Sprite*>(level->getChildByTag(GameSceneHitTenTimes::kLightningTag));
}

}  // namespace

void GameSceneHitTenTimes::initScene() {
    stage::Sprite* lightning = stage::Sprite::create("thunder1.png");
    // An anchor above the picture's top hangs the bolt below the cloud's centre by 0.2 of its
    // height: 60 units for a picture 300 high.
    lightning->setAnchorPoint({0.5f, 1.2f});
    lightning->setVisible(false);
    addChild(lightning, 1, kLightningTag);
    getCar()->setTag(kCarDrivable);
    // Over the car's path; its sway goes on from there.
    getRainCloud()->setPositionX(getRainCloud()->getPositionX() + kRainCloudShift);
    // The stone is shoved all the way to the signpost: it goes behind it, so the
    // level's number stays readable.
    reorderChild(getSignpost(), kWorldZ);
}

bool GameSceneHitTenTimes::touchBegan(stage::Touch* touch) {
    // A struck car carries the other tag, so a tap cannot halt it through driveOrStop.
    if (checkTouch(touch, getCar(), 0, 0) && getCar()->getTag() == kCarDrivable) driveOrStop();
    if (!checkTouch(touch, getStone(), 0, 0)) return false;
    stoneHeld_ = true;
    scheduleOnce(&GameSceneHitTenTimes::stoneFall, kHoldSeconds);
    return true;
}

void GameSceneHitTenTimes::driveOrStop() {
    stage::Sprite* car = getCar();
    if (car->numberOfRunningActions() > 0) {
        // Driving or bouncing: the car halts where it is.
        VoiceUtil::stopEffect(carSoundId_);
        car->stopAllActions();
        return;
    }
    // The move takes the same time from anywhere, so a restart nearer the signpost is slower:
    // about 218 units a second from the start, 109 from half way.
    const stage::Vec2 goal(getSignpost()->getPositionX(), car->getPositionY());
    car->runAction(driveCarTo(kDriveFrameSeconds, kDriveLoops, goal));
    carSoundId_ = VoiceUtil::playEffect("car_run.mp3", false);
}

void GameSceneHitTenTimes::touchMoved(stage::Touch* touch) {
    stage::Sprite* stone = getStone();
    // A stone that is falling or being shoved ignores the finger, so the drag never fights a
    // running action.
    if (stone->numberOfRunningActions() > 0 || !stoneHeld_) return;
    scheduleOnce(&GameSceneHitTenTimes::stoneFall, kHoldSeconds);
    stone->setPositionY(std::max(place(kStoneHome).y, stone->getPositionY() + touch->getDelta().y));
}

void GameSceneHitTenTimes::touchEnded(stage::Touch*) {
    if (getStone()->numberOfRunningActions() == 0) stoneFall();
    stoneHeld_ = false;
}

void GameSceneHitTenTimes::stoneFall(float) {
    GameScene::stoneFall();
    // The hold ends only if a fall really began; with no action running the finger can go on
    // lifting.
    if (getStone()->numberOfRunningActions() > 0) stoneHeld_ = false;
}

void GameSceneHitTenTimes::update(float) {
    if (updateArrival()) return;
    if (stage::Sprite* lightning = lightningOf(this)) {
        updateStorm(lightning);
        // A struck car must not reach bumpOrSmash, which would stop its actions and bounce it.
        if (getCar()->getTag() == kCarStruck) return;
    }
    if (carIntersects(getStone())) bumpOrSmash();
}

void GameSceneHitTenTimes::updateStorm(stage::Sprite* lightning) {
    stage::Sprite* cloud = getRainCloud();
    stage::Sprite* car = getCar();
    lightning->setPosition(cloud->getPosition());
    const float distance = std::fabs(car->getPositionX() - cloud->getPositionX());
    // The user object serves as a once-only mark: it is set below when the storm starts, so a car
    // that lingers or returns does not start a second one.
    if (distance < kStormDistance && !lightning->getUserObject()) {
        // The car keeps rolling, but its engine falls silent: a warning.
        VoiceUtil::stopEffect(carSoundId_);
        // Angry for as long as the lightning strikes, and calm again when the last strike
        // is over, so that a calm face always means the way is safe.
        stage::Action* mad =
            stage::RepeatForever::create(imageAnimate({"cloudMad1.png", "cloudMad2.png"}, 0.3f));
        mad->setTag(kMadAction);
        cloud->runAction(mad);
        lightning->setVisible(true);
        stage::Animate* flash = imageAnimate({"thunder1.png", "thunder2.png", "thunder3.png"}, 0.1f);
        // Three rounds of 0.3 s of flashes and a 0.6 s pause make 2.7 s. The sprite stays visible
        // during the pauses, so they are as dangerous as the flashes.
        lightning->runAction(stage::Sequence::create(
            stage::Repeat::create(stage::Sequence::create(flash, stage::DelayTime::create(0.6f)), 3),
            stage::CallFunc::create(this, &GameSceneHitTenTimes::calmDown), stage::RemoveSelf::create()));
        lightning->setUserObject(flash);
        VoiceUtil::playEffect("thunder.mp3", false);
    }
    if (lightning->isVisible() && distance < kStrikeDistance) {
        car->setTag(kCarStruck);
        car->stopAllActions();
        car->runAction(shuffleThenFail(0.3f, {30, 15}, 16));
    }
}

void GameSceneHitTenTimes::calmDown() {
    stage::Sprite* cloud = getRainCloud();
    // The scowl repeats forever and would paint over the calm picture, so it is stopped first.
    // Stopping it by tag leaves the cloud's other actions running.
    if (stage::Action* mad = cloud->getActionByTag(kMadAction)) cloud->stopAction(mad);
    cloud->setDisplayFrame(stage::Director::shared().spriteFrameCache().spriteFrameByName("cloudRain.png"));
}

// Expects the car and stone to be touching already; the height between them then decides. A stone
// 101 above the car smashes it, while one exactly 100 above counts as a bump.
void GameSceneHitTenTimes::bumpOrSmash() {
    stage::Sprite* car = getCar();
    stage::Sprite* stone = getStone();
    if (stone->getPositionY() - car->getPositionY() > kSmashHeight) {
        // A lifted stone came down on the car.
        car->stopAllActions();
        stone->stopAllActions();
        stage::Animate* smash = imageAnimate({"carSmash1.png", "carSmash2.png"}, 0.3f);
        car->runAction(smash);
        VoiceUtil::playEffect("collide_stone.mp3", false);
        // The end is decided here: a tap during the smash no longer reaches the car.
        failAfter(smash->getDuration());
        return;
    }
    if (stone->getPositionX() - car->getPositionX() >= kBumpReach) return;
    // Car and stone can overlap for several frames, and the tag keeps the bounce from restarting
    // in each. A tap during the bounce removes it, so the next contact starts a new one.
    if (!car->getActionByTag(kBounceAction)) {
        car->stopAllActions();
        VoiceUtil::stopEffect(carSoundId_);
        stage::Action* bounce = stage::EaseOut::create(stage::MoveBy::create(kBumpSeconds, {-kBump, 0}), 3);
        bounce->setTag(kBounceAction);
        car->runAction(bounce);
    }
    // Tested apart from the bounce: a car driven back within the second bounces again, but the
    // shove already under way is neither cut short nor doubled.
    if (!stone->getActionByTag(kShoveAction)) {
        stone->stopAllActions();
        stage::Action* shove = stage::Spawn::create(
            stage::EaseOut::create(stage::MoveBy::create(kBumpSeconds, {kBump, 0}), 3),
            stage::EaseOut::create(stage::RotateBy::create(kBumpSeconds, kShoveDegrees), 3));
        shove->setTag(kShoveAction);
        stone->runAction(shove);
        VoiceUtil::playEffect("collide_stone.mp3", false);
    }
}
