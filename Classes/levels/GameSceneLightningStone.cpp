#include "levels/GameSceneLightningStone.hpp"

#include <algorithm>
#include <cmath>

#include "app/VoiceUtil.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/input/Touch.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"

namespace {

constexpr float kFrameSeconds = 0.2f;
constexpr float kMadFrameSeconds = 0.3f;
constexpr int kMadLoops = 3;
constexpr float kPartSeconds = 0.4f;
// The storm darkens the cloud, not to a blot: its outline and its scowl still show.
constexpr stage::Color3B kThunderTint{120, 122, 150};
constexpr float kShatterDelay = 0.4f;
constexpr float kShatterFrameSeconds = 0.1f;
constexpr float kBlastDelay = 0.3f;
// The struck car flies apart in chunks a player can still read as pieces of the car
// (about 28 x 30 each), not in specks that look like a broken picture.
constexpr stage::Size kBlastGrid{8, 4};
constexpr unsigned kBlastSeed = 16;

}  // namespace

void GameSceneLightningStone::initScene() {
    thunderCloudColour_ = getThunderCloud()->getColor();
}

bool GameSceneLightningStone::touchBegan(stage::Touch* touch) {
    if (checkTouch(touch, getCar(), 0, 0)) carForward();
    // Read after carForward(), so an action that this very tap gave the car already counts and no
    // cloud is taken.
    const bool carStanding = getCar()->numberOfRunningActions() == 0;
    if (carStanding && checkTouch(touch, getRainCloud(), 0, 0)) draggedCloud_ = getRainCloud();
    // Where the two overlap the thunder cloud, drawn on top, is the one taken.
    if (carStanding && checkTouch(touch, getThunderCloud(), 0, 0)) draggedCloud_ = getThunderCloud();
    return draggedCloud_ && !isThundering_;
}

void GameSceneLightningStone::touchMoved(stage::Touch* touch) {
    if (!draggedCloud_) return;
    draggedCloud_->stopAllActions();  // a cloud once taken hold of drifts no more
    const float middle = place({0, 0}).x;
    draggedCloud_->setPositionX(std::clamp(draggedCloud_->getPositionX() + touch->getDelta().x,
                                           middle - kDragRange, middle + kDragRange));
    stage::Sprite* rain = getRainCloud();
    stage::Sprite* thunder = getThunderCloud();
    // The gap is tested on drag moves alone, so swaying by itself never sets off a strike. A gap
    // of 119 strikes, one of exactly 120 does not.
    if (std::fabs(rain->getPositionX() - thunder->getPositionX()) >= kStrikeGap || isThundering_) return;
    // Both must stop before thundering() runs: it gives each cloud a push, which a later stop
    // would cancel, and a sway still running would mix with it.
    rain->stopAllActions();
    thunder->stopAllActions();
    rain->runAction(imageAnimate({"cloudMad1.png", "cloudMad2.png"}, kMadFrameSeconds, kMadLoops));
    thunder->setColor(kThunderTint);
    thundering();
    draggedCloud_ = nullptr;  // the finger lets go of the cloud
}

void GameSceneLightningStone::touchEnded(stage::Touch*) {
    draggedCloud_ = nullptr;
}

void GameSceneLightningStone::thundering() {
    isThundering_ = true;
    stage::Sprite* rain = getRainCloud();
    stage::Sprite* thunder = getThunderCloud();
    stage::Sprite* bolt = stage::Sprite::create("thunder1.png");
    bolt->setAnchorPoint({0.5f, 1});
    bolt->setPosition(thunder->getPosition());
    // From the cloud down to what it strikes: the stone's top when it is under the
    // cloud, else the road.
    const stage::Sprite* target = getStone();
    const bool overStone = std::fabs(target->getPositionX() - thunder->getPositionX()) < kShatterDistance;
    const stage::Sprite* ground = getGroundLeft();
    const float bottom = overStone ? target->getPositionY() + target->getContentSize().height * 0.3f
                                   : ground->getPositionY() + ground->getContentSize().height / 2;
    const float reach = thunder->getPositionY() - bottom;
    if (reach > 0) bolt->setScaleY(reach / bolt->getContentSize().height);
    addChild(bolt, kBoltZ);
    bolt->runAction(stage::Sequence::create(
        imageAnimate(
            {"thunder1.png", "thunder2.png", "thunder3.png", "thunder2.png", "thunder3.png", "thunder2.png"},
            kFrameSeconds),
        stage::RemoveSelf::create(), stage::CallFunc::create(this, &GameSceneLightningStone::thunderDone)));
    VoiceUtil::playEffect("thunder.mp3", false);

    const float apart = rain->getPositionX() < thunder->getPositionX() ? kPushApart : -kPushApart;
    rain->runAction(stage::MoveBy::create(kPartSeconds, {-apart, 0}));
    thunder->runAction(stage::MoveBy::create(kPartSeconds, {apart, 0}));

    // One bolt can do both: shatter the stone and blow up the car.
    const float boltX = bolt->getPositionX();
    stage::Sprite* stone = getStone();
    if (std::fabs(stone->getPositionX() - boltX) < kShatterDistance) {
        stone->runAction(stage::Sequence::create(
            stage::DelayTime::create(kShatterDelay),
            imageAnimate({"stoneShatter1.png", "stoneShatter2.png", "stoneShatter3.png", "stoneShatter2.png",
                          "stoneShatter3.png"},
                         kShatterFrameSeconds),
            stage::Hide::create()));
    }
    stage::Sprite* car = getCar();
    if (std::fabs(car->getPositionX() - boltX) < kCarBlastDistance) {
        car->runAction(shuffleThenFail(kBlastDelay, kBlastGrid, kBlastSeed));
        unscheduleUpdate();
    }
}

void GameSceneLightningStone::thunderDone() {
    stage::Sprite* rain = getRainCloud();
    // The angry pictures would run 2 x 0.3 x 3 = 1.8 s but the strike lasts 1.2 s; they must stop
    // before the calm picture is set, or their next step would replace it.
    rain->stopAllActions();
    rain->setDisplayFrame(stage::Director::shared().spriteFrameCache().spriteFrameByName("cloudRain.png"));
    getThunderCloud()->setColor(thunderCloudColour_);
    isThundering_ = false;
}

void GameSceneLightningStone::update(float) {
    if (updateArrival()) return;
    // A hidden stone keeps its position, so visibility is what opens the road.
    if (getStone()->isVisible()) carCollisionStone();
}
