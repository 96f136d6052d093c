#include "levels/GameSceneExplosiveCharge.hpp"

#include "app/Utils.hpp"
#include "app/VoiceUtil.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/input/Touch.hpp"

namespace {

// The tile shuffle that blows the car apart.
// In chunks a player reads as pieces of the car, not in specks (as in level 5).
constexpr stage::Size kShuffleGrid{8, 4};
constexpr unsigned kShuffleSeed = 100;

}  // namespace

GameSceneExplosiveCharge::~GameSceneExplosiveCharge() = default;

void GameSceneExplosiveCharge::initScene() {
    // The bomb is stored through setBomb because the touch handlers and explode() fetch it with
    // getBomb.
    stage::Sprite* bomb = stage::Sprite::createWithSpriteFrame(imageFrame("bomb.png"));
    bomb->setPosition(place(kBombPlace));
    addChild(bomb, kBombZ);
    setBomb(bomb);
}

stage::Rect GameSceneExplosiveCharge::bombGripBox() const {
    // Wider than the picture, so that the half showing above the edge is easy to take.
    return Utils::shrinkRect(getBomb()->boundingBox(), -0.1f, -0.3f);
}

bool GameSceneExplosiveCharge::touchBegan(stage::Touch* touch) {
    stage::Sprite* bomb = getBomb();
    stage::Sprite* car = getCar();
    stage::Sprite* stone = getStone();
    // The blast sequence is the action looked for here; while it runs, neither the car can be
    // started nor the bomb taken again.
    const bool exploding = bomb->numberOfRunningActions() > 0;
    if (checkTouch(touch, car, 0, 0) && !exploding) carForward();
    stage::Sprite* taken = nullptr;
    if (bombGripBox().containsPoint(convertToNodeSpace(touch->getLocation())) && !exploding &&
        car->numberOfRunningActions() == 0 && bomb->isVisible())
        taken = bomb;
    // Tested after the bomb, so a touch that qualifies for both takes the stone.
    if (stone->isVisible() && liftStoneBegan(touch)) taken = stone;
    // A finger that takes nothing leaves alone what another one holds.
    if (taken) heldNode_ = taken;
    return taken != nullptr;
}

void GameSceneExplosiveCharge::touchMoved(stage::Touch* touch) {
    if (heldNode_ == getBomb()) getBomb()->setPosition(getBomb()->getPosition() + touch->getDelta());
    if (heldNode_ == getStone()) liftStoneMoved(touch);
}

void GameSceneExplosiveCharge::touchEnded(stage::Touch*) {
    // The bomb goes off even when nothing is in reach, so any release uses it up.
    if (heldNode_ == getBomb()) explode(kReach, true);
    if (heldNode_ == getStone()) stoneFall();
    heldNode_ = nullptr;
}

void GameSceneExplosiveCharge::touchCancelled(stage::Touch*) {
    // A finger the game takes away (a dialog) makes no drop: the bomb stays as it is.
    if (heldNode_ == getBomb() && !fingersTakenAway()) explode(kCancelReach, false);
    if (heldNode_ == getStone()) stoneFall();
    heldNode_ = nullptr;
}

void GameSceneExplosiveCharge::explode(float reach, bool shuffleTheCar) {
    stage::Sprite* bomb = getBomb();
    stage::Animate* blast = imageAnimate(
        {"bombIgnite1.png", "bombIgnite2.png", "bombBlast1.png", "bombBlast2.png"}, kBlastFrameSeconds);
    const float fuse = blast->getDuration();
    bomb->runAction(stage::Sequence::create(blast, stage::Hide::create()));
    VoiceUtil::playEffect("boom.mp3", false);

    const stage::Vec2 at = bomb->getPosition();
    stage::Sprite* stone = getStone();
    if (at.distance(stone->getPosition()) < reach)
        stone->runAction(stage::Sequence::create(stage::DelayTime::create(fuse), stage::Hide::create()));
    stage::Sprite* car = getCar();
    if (at.distance(car->getPosition()) < reach) {
        if (shuffleTheCar)
            car->runAction(shuffleThenFail(fuse, kShuffleGrid, kShuffleSeed));
        else
            failAfter(fuse);
    }
}

void GameSceneExplosiveCharge::stoneFalls() {
    heldNode_ = nullptr;
}

void GameSceneExplosiveCharge::update(float) {
    // Once arrival is reported, the collision test is skipped for that frame.
    if (updateArrival()) return;
    // A stone blown away is not in the way any more.
    if (getStone()->isVisible()) carCollisionStone();
}
