/*
 * Starts the car on a tap and turns a weightless accelerometer sample into a leap, provided the
 * car is running an action. The tap and the leap each set the car's tag. The update reads that tag
 * to choose the crash test, and runs none while it holds neither value.
 */
#include "levels/GameSceneFlyingCar.hpp"

#include <algorithm>

#include "app/VoiceUtil.hpp"
#include "stage/actions/Actions.hpp"

bool GameSceneFlyingCar::isWeightless(const stage::Acceleration& sample) {
    // Squaring drops the sign: -0.19 g gives 3.61 and passes, 0.2 g gives 4 and does not.
    const auto scaled = [](double g) { return (10 * g) * (10 * g); };
    return std::max({scaled(sample.x), scaled(sample.y), scaled(sample.z)}) < kWeightlessLimit;
}

bool GameSceneFlyingCar::touchBegan(stage::Touch* touch) {
    if (!checkTouch(touch, getCar(), 0, 0)) return false;
    carForward();
    // Also in flight: the road's crash test applies again.
    getCar()->setTag(kDriving);
    return true;
}

void GameSceneFlyingCar::didAccelerate(const stage::Acceleration& sample) {
    stage::Sprite* car = getCar();
    if (!isWeightless(sample) || car->numberOfRunningActions() == 0) return;
    car->stopAllActions();
    // The jump is relative but the glide's target is absolute, so the car ends at the signpost
    // wherever it leapt from.
    car->runAction(
        stage::Sequence::create(stage::JumpBy::create(kLeapSeconds, {kLeapDistance, 0}, kLeapHeight, 1),
                                stage::MoveTo::create(kGlideSeconds, place(kSignpostPlace))));
    car->setTag(kFlying);
    VoiceUtil::playEffect("car_fly.mp3", false);
    setAccelerometerEnabled(false);  // one leap per attempt
}

void GameSceneFlyingCar::update(float) {
    if (updateArrival()) return;
    const int mode = getCar()->getTag();
    if (mode == kDriving)
        carCollisionStone();
    else if (mode == kFlying)
        carCollisionStone(kKnockHeight, {kFlyingShrink, kFlyingShrink}, {kFlyingShrink, kFlyingShrink});
}
