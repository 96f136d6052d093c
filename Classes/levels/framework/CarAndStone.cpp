/*
 * Moves the car and the stone and decides when they collide. The action builders at the end pair a
 * movement with a spin or with turning wheels, and drive and knock run such actions on the
 * sprites. The crash test works on a GameScene: it reads the two sprites, stops the level's input,
 * picks the damage pictures from where the stone lies, and hands the timing of the failure back to
 * the level.
 */
#include "levels/framework/CarAndStone.hpp"

#include <cmath>

#include "app/Utils.hpp"
#include "app/VoiceUtil.hpp"
#include "levels/framework/GameScene.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/core/Log.hpp"
#include "stage/scene/Sprite.hpp"

stage::Rect CarAndStone::hitBox(const stage::Sprite& car) {
    const stage::Rect box = car.boundingBox();
    return {box.getMinX() + GameScene::kCarRearMargin, box.getMinY() + GameScene::kCarBottomMargin,
            box.size.width - GameScene::kCarRearMargin, box.size.height - GameScene::kCarBottomMargin};
}

void CarAndStone::drive(stage::Sprite* car) {
    // A car with an action still running is left alone; a second MoveBy on top of the first would
    // add its distance and speed the car up.
    if (!car || car->numberOfRunningActions() > 0) return;
    car->runAction(
        drive(GameScene::kDriveFrameSeconds, GameScene::kDriveLoops, {GameScene::kDriveDistance, 0}));
    VoiceUtil::playEffect("car_run.mp3", false);
}

bool CarAndStone::meets(const stage::Sprite& car, const stage::Sprite& sprite) {
    return Utils::shrinkRect(sprite.boundingBox(), 0.08f, 0.08f).intersectsRect(hitBox(car));
}

bool CarAndStone::crash(GameScene& level, float knockHeight, stage::Vec2 carShrink, stage::Vec2 stoneShrink) {
    stage::Sprite* car = level.getCar();
    stage::Sprite* stone = level.getStone();
    // A won or lost level crashes no more (a win and a crash in the same frame: the win stands).
    if (!car || !stone || level.endDecided()) return false;
    const stage::Rect carBox = Utils::shrinkRect(hitBox(*car), carShrink.x, carShrink.y);
    const stage::Rect stoneBox = Utils::shrinkRect(stone->boundingBox(), stoneShrink.x, stoneShrink.y);
    if (!carBox.intersectsRect(stoneBox)) return false;

    // The drive has to end before the damage animation starts below; stopping actions later would
    // remove that animation too.
    car->stopAllActions();
    VoiceUtil::stopAllEffect();
    VoiceUtil::playEffect("collide_stone.mp3", false);
    level.stopLevelInput();

    const stage::Vec2 c = car->getPosition();
    const stage::Vec2 s = stone->getPosition();
    const char* first = nullptr;
    const char* second = nullptr;
    // The x distance selects the damage. With the car at x 300, a stone at 420 is 120 ahead and
    // hits the front, one at 250 is 50 behind and hits the rear, and one at 350 hits the body.
    if (s.x - c.x > GameScene::kFrontHitDistance) {
        stage::log("车头损坏");
        first = "carCrackUp1.png";
        second = "carCrackUp2.png";
        // The comparison is strict, so a knockHeight of 0 never knocks the stone, even at equal
        // heights.
        if (std::fabs(s.y - c.y) < knockHeight) level.stoneCollision();
    } else if (c.x - s.x > GameScene::kRearHitDistance) {
        stage::log("车尾损坏");
        first = "carCrackUp3.png";
        second = "carCrackUp4.png";
    } else {
        stage::log("车身损坏");
        // A car higher than the stone has come down on it and breaks; otherwise the stone struck
        // from above or level and the car is smashed.
        const bool stoneUnderneath = c.y > s.y;
        first = stoneUnderneath ? "carFracture1.png" : "carSmash1.png";
        second = stoneUnderneath ? "carFracture2.png" : "carSmash2.png";
    }
    stage::Animation* damage = stage::Animation::createWithFrames(
        {GameScene::imageFrame(first), GameScene::imageFrame(second)}, 0.3f);
    car->runAction(stage::Animate::create(damage));
    // Two pictures of 0.3 s and the 0.8 s pause make 1.4 s until the failure.
    level.failAfter(damage->getDuration() + GameScene::kCrashPauseSeconds);
    return true;
}

void CarAndStone::knock(stage::Sprite* stone) {
    if (!stone) return;
    stone->stopAllActions();
    // Forward 60 and back 20 leaves the stone 40 units on; 420 degrees less 60 is one full turn,
    // so it ends at its starting angle after 0.8 s.
    stone->runAction(stage::Sequence::create(roll(0.5f, {60, 0}, 420), roll(0.3f, {-20, 0}, -60)));
}

stage::FiniteTimeAction* CarAndStone::roll(float seconds, stage::Vec2 by, float degrees) {
    return stage::Spawn::create(stage::MoveBy::create(seconds, by),
                                stage::RotateBy::create(seconds, degrees));
}

stage::FiniteTimeAction* CarAndStone::rollTo(float seconds, stage::Vec2 to, float degrees) {
    return stage::Spawn::create(stage::MoveTo::create(seconds, to),
                                stage::RotateBy::create(seconds, degrees));
}

stage::Animate* CarAndStone::wheels(float frameSeconds, int loops) {
    return Utils::createFramesAnimate(frameSeconds, frameSeconds, loops, "car1.png", "car2.png", nullptr);
}

stage::FiniteTimeAction* CarAndStone::drive(float frameSeconds, int loops, stage::Vec2 by) {
    stage::Animate* turning = wheels(frameSeconds, loops);
    // The move takes its length from the wheel animation, so both end together; changing the loops
    // or frame time also changes the car's speed.
    return stage::Spawn::create(turning, stage::MoveBy::create(turning->getDuration(), by));
}

stage::FiniteTimeAction* CarAndStone::driveTo(float frameSeconds, int loops, stage::Vec2 to) {
    stage::Animate* turning = wheels(frameSeconds, loops);
    return stage::Spawn::create(turning, stage::MoveTo::create(turning->getDuration(), to));
}
