/*
 * Lets a finger dig a tunnel through the earth in stages, then sends the car down into it and back
 * up to the road. Touches move the dig on from checkpoint to checkpoint, and both the picture and
 * the tag of the left ground record how far it has come. Lifting the finger after the last stage
 * starts the dive, which happens once. From then on the frame update sets the car's height from
 * its x on the way out, before it tests for arrival and for a crash with the stone.
 */
#include "levels/GameSceneTunnel.hpp"

#include <algorithm>
#include <cmath>

#include "stage/actions/Actions.hpp"
#include "stage/input/Touch.hpp"

namespace {

constexpr const char* kEarth[] = {"tunnel0.png", "tunnel1.png", "tunnel2.png", "tunnel3.png"};
// Also the last index of the pictures and of the dig points, so progress + 1 stays in range while
// progress is below it.
constexpr int kDugThrough = 3;

}  // namespace

bool GameSceneTunnel::init() {
    if (!Level::init()) return false;
    // The window the level is made for decides where the checkpoints are.
    for (std::size_t i = 0; i < kDigPlaces.size(); ++i) digPoints_[i] = place(kDigPlaces[i]);
    return true;
}

void GameSceneTunnel::initScene() {
    // The left ground becomes the whole earth; its tag is the dig progress.
    stage::Sprite* earth = getGroundLeft();
    showImage(earth, kEarth[0]);
    earth->setPosition(place(kEarthPlace));
    earth->setTag(0);
    getGroundRight()->setVisible(false);
}

int GameSceneTunnel::digProgress() const {
    return getGroundLeft()->getTag();
}

bool GameSceneTunnel::inEarth(stage::Vec2 location) const {
    return getGroundLeft()->boundingBox().containsPoint(location);
}

// A dig can be resumed with a new finger, but only from the part already dug. At progress 1 the
// finger must land left of 9 + 36 = 45 from the centre, and at progress 2 left of 248 + 36 = 284.
bool GameSceneTunnel::startsDig(stage::Vec2 location) const {
    switch (digProgress()) {
        case 0:
            return location.distance(digPoints_[0]) < digRadius_ + kFirstDigSlack ||
                   location.x < digPoints_[1].x + digRadius_;
        case 1:
            return location.x < digPoints_[1].x + digRadius_;
        case 2:
            return location.x < digPoints_[2].x + digRadius_;
        default:
            return false;
    }
}

bool GameSceneTunnel::touchBegan(stage::Touch* touch) {
    // Tested before the earth and without returning: a car down in the tunnel lies within the
    // earth's box, where a finished dig refuses the touch.
    if (checkTouch(touch, getCar(), 0, 0)) carForward();
    const stage::Vec2 location = convertToNodeSpace(touch->getLocation());
    if (inEarth(location)) {
        digging_ = startsDig(location);
        return digging_;
    }
    if (checkTouch(touch, getStone(), 0, 0)) {
        scheduleOnce(&GameScene::stoneFall, kStoneHoldSeconds);
        stoneHeld_ = true;
        return true;
    }
    return false;
}

void GameSceneTunnel::touchMoved(stage::Touch* touch) {
    if (stoneHeld_) {
        stage::Sprite* stone = getStone();
        if (stone->numberOfRunningActions() > 0) return;
        scheduleOnce(&GameScene::stoneFall, kStoneHoldSeconds);
        stone->setPositionY(std::max(place(kStoneHome).y, stone->getPositionY() + touch->getDelta().y));
    } else if (digging_) {
        dig(convertToNodeSpace(touch->getLocation()));
    }
}

void GameSceneTunnel::dig(stage::Vec2 location) {
    // Progress made stays; a finger that leaves the earth just stops digging.
    if (!inEarth(location)) {
        // Coming back into the earth with the same finger does not resume the dig; it takes a new
        // touch.
        digging_ = false;
        return;
    }
    const int progress = digProgress();
    if (progress >= kDugThrough) return;
    const float reach = progress == 0 ? digRadius_ + kFirstDigSlack : digRadius_;
    // Only the next checkpoint counts, so none can be skipped. At progress 1 a finger at (220,
    // -248) is 28 from checkpoint 2, within 36, and progress becomes 2.
    if (location.distance(digPoints_[progress + 1]) > reach) return;
    showImage(getGroundLeft(), kEarth[progress + 1]);
    getGroundLeft()->setTag(progress + 1);
}

void GameSceneTunnel::touchEnded(stage::Touch*) {
    if (stoneHeld_)
        stoneFall();
    else
        diveIfDug();
    stoneHeld_ = false;
    digging_ = false;
}

void GameSceneTunnel::touchCancelled(stage::Touch*) {
    if (stoneHeld_) {
        stoneFall();
        stoneHeld_ = false;
    }
    diveIfDug();
    digging_ = false;
}

void GameSceneTunnel::diveIfDug() {
    stage::Sprite* car = getCar();
    // A car already on its way keeps to the road.
    if (digProgress() < kDugThrough || car->numberOfRunningActions() > 0 || dived_ || getIsGameOver()) return;
    dived_ = true;
    reorderChild(car, kTunnelCarZ);
    // Down the ramp nose first in 1.2 s, then level along the floor in 0.6 s.
    car->runAction(stage::Sequence::create(
        stage::Spawn::create(stage::RotateTo::create(kTiltSeconds, kRampDegrees),
                             stage::MoveTo::create(kRampSeconds, place(kTunnelRamp))),
        stage::Spawn::create(stage::RotateTo::create(kTiltSeconds, 0),
                             stage::MoveTo::create(kFloorSeconds, place(kTunnelFloor)))));
}

void GameSceneTunnel::climbOut() {
    // The drive is a relative move, so the height can follow the ramp as the car goes.
    stage::Sprite* car = getCar();
    const float x = car->getPositionX();
    const float from = place({kClimbStartDx, 0}).x;
    const float to = place({kClimbEndDx, 0}).x;
    if (!dived_ || x <= from || car->getPositionY() >= place(kCarStart).y) return;
    // The share of the climb done: at x 235 from the centre it is (235 - 150) / 170 = 0.5, half of
    // the 140 up to the road.
    const float t = std::min(1.0f, (x - from) / (to - from));
    const float floorY = place(kTunnelFloor).y;
    car->setPositionY(floorY + (place(kCarStart).y - floorY) * t);
    car->setRotation(t < 1 ? -kClimbDegrees : 0);
}

bool GameSceneTunnel::onTheRoad() const {
    return getCar()->getPositionY() >= place(kCarStart).y;
}

void GameSceneTunnel::update(float) {
    stage::Sprite* car = getCar();
    // Must come before the arrival test, which reads the height set here.
    climbOut();
    // Past the signpost's x is there, once the car is back on the road.
    if (!getIsGameOver() && onTheRoad() &&
        std::fabs(car->getPositionX() - getSignpost()->getPositionX()) <= kArrivalX) {
        stopLevelInput();
        car->stopAllActions();
        gameWin(nullptr, kWinText);
    }
    carCollisionStone(kKnockHeight, kCrashShrink, kCrashShrink);
}
