/*
 * Lets a finger tip the whole road as one slab about the window's bottom right corner, until the
 * stone rolls off down the slope. The car's rotation is the record of the slope: tilt writes it,
 * and the drive, the roll and the road's height under the stone are worked out from it. The
 * stone's tag holds its state (resting, lifted, falling, rolling) and decides what may move it.
 * Touches set heldNode_; update lands a falling stone and starts the roll.
 */
#include "levels/GameSceneSlopeHill.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/Utils.hpp"
#include "app/VoiceUtil.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/input/Touch.hpp"
#include "stage/resources/SpriteFrame.hpp"
#include "stage/scene/Director.hpp"

namespace {

// Degrees in a radian. Node rotation grows clockwise while atan2, forAngle and rotatedAround turn
// the other way, hence the minus signs where one is made from the other.
constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

}  // namespace

void GameSceneSlopeHill::initScene() {
    getStone()->setTag(kResting);
    for (stage::Sprite* ground : {getGroundLeft(), getGroundRight()}) fillBelow(ground);
    // The trees stand on the land the slab lifts.
    for (const auto& child : getChildren()) {
        // The trees are known by place alone, compared exactly, so this has to run before anything
        // moves them.
        const stage::Vec2 at = child->getPosition();
        if (at == place(kTreePlace) || at == place(kTree1Place) || at == place(kTree2Place))
            trees_.push_back(child.get());
    }
}

void GameSceneSlopeHill::fillBelow(stage::Sprite* ground) {
    // The ground's own earth (its picture below the asphalt), stacked under it, so
    // that a raised slab shows earth underneath and not the background's dark.
    const stage::SpriteFrame* frame = ground->getDisplayFrame();
    if (!frame || !frame->getTexture()) return;
    const stage::Rect r = frame->getRect();
    const float earthTop = r.size.height * kEarthFrom;
    const stage::Rect earth{r.origin.x, r.origin.y + earthTop, r.size.width, r.size.height - earthTop};
    for (int i = 0; i < kEarthLayers; ++i) {
        stage::Sprite* below = stage::Sprite::createWithSpriteFrame(
            stage::SpriteFrame::createWithTexture(frame->getTexture(), earth));
        // Hung by the top left corner from the ground's bottom edge: with earth 60 high the tops
        // are at 0, -60, -120 and so on. As children of the ground the layers turn with it, so
        // tilt need not move them.
        below->setAnchorPoint({0, 1});
        below->setPosition({0, -earth.size.height * static_cast<float>(i)});
        ground->addChild(below, -1);
    }
}

stage::Vec2 GameSceneSlopeHill::pivot() const {
    return {stage::Director::shared().getWinSize().width, 0};
}

// The height of the stone's own position when it rests on the level road, not that of the asphalt.
float GameSceneSlopeHill::flatRoadY() const {
    return place(kStoneHome).y;
}

// The stone is tested after the ground and wins where both are hit. A tap that hits the car alone
// starts the drive but returns false, since nothing is held.
bool GameSceneSlopeHill::touchBegan(stage::Touch* touch) {
    const stage::Vec2 at = convertToNodeSpace(touch->getLocation());
    stage::Sprite* stone = getStone();
    stage::Sprite* taken = nullptr;
    // Either half of the road lifts the whole slab.
    if (getGroundLeft()->boundingBox().containsPoint(at) || getGroundRight()->boundingBox().containsPoint(at))
        taken = getGroundLeft();
    if (stone->boundingBox().containsPoint(at) && stone->getTag() == kResting) {
        scheduleOnce(&GameSceneSlopeHill::stoneFall, kStoneHoldSeconds);
        taken = stone;
    }
    if (checkTouch(touch, getCar(), 0, 0) && getCar()->numberOfRunningActions() == 0) driveDownTheSlope();
    // A finger that takes nothing leaves alone what another one holds.
    if (taken) heldNode_ = taken;
    return taken != nullptr;
}

void GameSceneSlopeHill::driveDownTheSlope() {
    stage::Sprite* car = getCar();
    const stage::Vec2 ahead = stage::Vec2::forAngle(-car->getRotation() / kDegrees) * kSlopeDriveDistance;
    car->runAction(driveCar(kSlopeFrameSeconds, kSlopeDriveLoops, ahead));
    VoiceUtil::playEffect("car_run.mp3", false);
}

void GameSceneSlopeHill::touchMoved(stage::Touch* touch) {
    stage::Sprite* stone = getStone();
    if (heldNode_ == getGroundLeft() && getCar()->numberOfRunningActions() == 0 &&
        stone->getTag() != kRolling)
        tilt(touch);
    if (heldNode_ == stone && stone->numberOfRunningActions() == 0) {
        // Pending already since the finger took hold: moving never keeps the stone up.
        scheduleOnce(&GameSceneSlopeHill::stoneFall, kStoneHoldSeconds);
        stone->setTag(kLifted);
        stone->setPositionY(std::max(flatRoadY(), stone->getPositionY() + touch->getDelta().y));
    }
}

void GameSceneSlopeHill::tilt(stage::Touch* touch) {
    const stage::Vec2 p = pivot();
    const stage::Vec2 from = convertToNodeSpace(touch->getPreviousLocation()) - p;
    const stage::Vec2 to = convertToNodeSpace(touch->getLocation()) - p;
    // The angle the finger swept about the pivot. Going up on the left makes it negative: from
    // (-600, 100) to (-600, 150) is about -4.6 degrees, and the slope grows by 4.6.
    const float d = std::atan2(to.y, to.x) - std::atan2(from.y, from.x);
    const float slope = (getCar()->getRotation() / kDegrees - d) * kDegrees;
    // Nothing is clamped: a step that would flatten the road or tip it too far is lost.
    if (!(slope > 0 && slope < kMaxSlope)) return;
    for (stage::Sprite* node : {getCar(), getSignpost(), getGroundLeft(), getGroundRight()}) {
        node->setPosition(node->getPosition().rotatedAround(p, d));
        node->setRotation(slope);
    }
    for (stage::Node* tree : trees_) tree->setPosition(tree->getPosition().rotatedAround(p, d));
    stage::Sprite* stone = getStone();
    // A lifted or falling stone hangs free while the slab moves under it. A resting one adds the
    // step to its own turn, where the others are set to the slope itself.
    if (stone->getTag() == kResting) {
        stone->setPosition(stone->getPosition().rotatedAround(p, d));
        stone->setRotation((stone->getRotation() / kDegrees - d) * kDegrees);
    }
}

void GameSceneSlopeHill::touchEnded(stage::Touch*) {
    letGo();
}

void GameSceneSlopeHill::letGo() {
    if (heldNode_ == getStone() && getStone()->getTag() == kLifted) {
        stoneFall();
        // The hold's timer may still be pending. On a raised road it could find the landed stone
        // above flatRoadY and drop it again.
        unschedule(&GameSceneSlopeHill::stoneFall);
    }
    heldNode_ = nullptr;
}

void GameSceneSlopeHill::stoneFall(float) {
    stage::Sprite* stone = getStone();
    if (stone->numberOfRunningActions() > 0) return;
    if (stone->getPositionY() > flatRoadY()) {
        // Straight down, as far as it takes: updateStoneY lands it on the road.
        stone->setTag(kFalling);
        stone->runAction(
            stage::Sequence::create(stage::EaseIn::create(stage::MoveBy::create(kFallSeconds, {0, -1000}), 3),
                                    stage::CallFunc::create(this, &GameSceneSlopeHill::stoneOnFloor)));
    } else {
        stone->setTag(kResting);
    }
    if (heldNode_ == stone) heldNode_ = nullptr;
}

void GameSceneSlopeHill::stoneOnFloor() {
    getStone()->setTag(kResting);
    VoiceUtil::playEffect("stone_fall.mp3", false);
}

// Turns the level road's line with the slab and finds where it crosses the vertical through the
// stone. s is the share of the way from a to b: with a.y 300, b.y 200 and s 0.25 the road is at
// 275. A falling stone found below that height is set on it, and stopping its actions keeps
// stoneOnFloor from sounding a second landing.
float GameSceneSlopeHill::updateStoneY() {
    const float turn = -getCar()->getRotation() / kDegrees;
    const float width = pivot().x;
    const stage::Vec2 a = stage::Vec2{0, flatRoadY()}.rotatedAround(pivot(), turn);
    const stage::Vec2 b = stage::Vec2{width, flatRoadY()}.rotatedAround(pivot(), turn);
    stage::Sprite* stone = getStone();
    const float x = stone->getPositionX();
    float s = 0;
    float t = 0;
    if (!stage::Vec2::lineIntersect(a, b, {x, stage::Director::shared().getWinSize().height}, {x, 0}, &s, &t))
        return stone->getPositionY();
    const float road = a.y + (b.y - a.y) * s;
    if (stone->getTag() == kFalling && road > stone->getPositionY()) {
        stone->stopAllActions();
        stone->setPositionY(road);
        stone->setTag(kResting);
        VoiceUtil::playEffect("stone_fall.mp3", false);
    }
    return road;
}

void GameSceneSlopeHill::update(float) {
    if (updateArrival()) return;
    stage::Sprite* stone = getStone();
    updateStoneY();
    if (carCollisionStone()) {
        // The crash leaves the stone lying on the road.
        stone->stopAllActions();
        stone->runAction(stage::MoveTo::create(0.3f, {stone->getPositionX(), updateStoneY()}));
    }
    if (getCar()->getRotation() > kRollSlope && stone->getTag() == kResting) {
        const stage::Vec2 down = stage::Vec2::forAngle(-getCar()->getRotation() / kDegrees) * kRollDistance;
        stone->runAction(rollStone(kRollSeconds, down, kRollDegrees));
        // The tag keeps the next frames from starting the roll again, and touchMoved from tilting
        // the road under the rolling stone.
        stone->setTag(kRolling);
        VoiceUtil::playEffect("stone_roll.mp3", false);
    }
}
