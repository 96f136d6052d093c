#include "levels/GameSceneTiltPhone.hpp"

#include "app/VoiceUtil.hpp"
#include "stage/actions/Actions.hpp"

namespace {

constexpr const char* kRollSound = "stone_roll.mp3";
// The blown-apart car and the stone that flies into it.
// In chunks a player reads as pieces of the car, not in specks (as in level 5).
constexpr stage::Size kShuffleGrid{8, 4};
constexpr unsigned kShuffleSeed = 100;
constexpr float kCrashSeconds = 0.8f;
constexpr float kCrashTurnDegrees = -480;

}  // namespace

void GameSceneTiltPhone::initScene() {
    stage::Sprite* stone = getStone();
    // A rolling stone turns the rows it has under the road line up and round: over the
    // ground its round outline stays whole instead of being cut flat along the road.
    reorderChild(stone, kCarZ + 1);
    stone->runAction(rollStone(kOpeningRollSeconds, {-kOpeningRollDistance, 0}, -kTurnsDegrees));
    stone->setTag(kRollingLeft);
    rollSoundId_ = VoiceUtil::playEffect(kRollSound, false);
}

bool GameSceneTiltPhone::stoneCanTurn() const {
    const stage::Sprite* stone = getStone();
    return stone->isVisible() && stone->getPositionY() <= place(kStoneHome).y;
}

void GameSceneTiltPhone::roll(int direction) {
    stage::Sprite* stone = getStone();
    stone->stopAllActions();
    VoiceUtil::stopEffect(rollSoundId_);
    const float sign = direction == kRollingRight ? 1.0f : -1.0f;
    stone->runAction(stage::Sequence::create(
        rollStone(kTiltRollSeconds, {sign * kTiltRollDistance, 0}, sign * kTurnsDegrees),
        stage::Hide::create()));
    stone->setTag(direction);
    rollSoundId_ = VoiceUtil::playEffect(kRollSound, false);
}

// The tag test keeps repeated samples from restarting the roll, whose 5 s would then never run
// out. A sample of 0.9 sends the stone right, and a later 0.3 leaves it rolling.
void GameSceneTiltPhone::didAccelerate(const stage::Acceleration& sample) {
    if (sample.x > kTiltG && stoneCanTurn() && getStone()->getTag() != kRollingRight) roll(kRollingRight);
    if (sample.x < -kTiltG && stoneCanTurn() && getStone()->getTag() != kRollingLeft) roll(kRollingLeft);
}

bool GameSceneTiltPhone::touchBegan(stage::Touch* touch) {
    if (!checkTouch(touch, getCar(), 0, 0)) return false;
    carForward();
    return true;
}

void GameSceneTiltPhone::update(float) {
    if (updateArrival()) return;
    // A hidden stone still lies where it stopped.
    if (!carIntersects(getStone())) return;
    stage::Sprite* car = getCar();
    stage::Sprite* stone = getStone();
    car->stopAllActions();
    car->runAction(shuffleThenFail(0, kShuffleGrid, kShuffleSeed));
    stone->stopAllActions();
    stone->runAction(rollStoneTo(kCrashSeconds, car->getPosition(), kCrashTurnDegrees));
    VoiceUtil::playEffect("boom.mp3", false);
    stopLevelInput();
}
