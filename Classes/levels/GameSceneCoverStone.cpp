/*
 * Times how long one finger stays on the stone and hides the stone once that passes the limit.
 * touchesBegan stores the finger and its start time, moves and releases can only clear it, and
 * update turns this state into visibility every frame until the car arrives. coverStart_ has a
 * meaning only while coverTouch_ is set.
 */
#include "levels/GameSceneCoverStone.hpp"

#include "stage/input/Touch.hpp"
#include "stage/platform/Platform.hpp"
#include "stage/scene/Director.hpp"

void GameSceneCoverStone::onExit() {
    coverTouch_ = nullptr;
    GameScene::onExit();
}

// 2 seconds and 345678 microseconds give 2345.
std::int64_t GameSceneCoverStone::nowMilliseconds() {
    const stage::TimeOfDay now = stage::Director::shared().platform().timeOfDay();
    return now.seconds * 1000 + now.microseconds / 1000;
}

bool GameSceneCoverStone::covers(const stage::Touch* touch) const {
    return convertToNodeSpace(touch->getLocation()).distance(getStone()->getPosition()) <= kCoverRadius;
}

void GameSceneCoverStone::touchesBegan(const stage::TouchList& touches) {
    for (stage::Touch* touch : touches) {
        if (checkTouch(touch, getCar(), 0, 0)) carForward();
        // A later covering finger takes over and starts the count again.
        if (covers(touch)) {
            coverStart_ = nowMilliseconds();
            coverTouch_ = touch;
        }
    }
}

// A finger that slides off and back does not count again; it must be put down anew.
void GameSceneCoverStone::touchesMoved(const stage::TouchList& touches) {
    if (!coverTouch_) return;
    for (stage::Touch* touch : touches)
        if (touch == coverTouch_ && !covers(touch)) coverTouch_ = nullptr;
}

void GameSceneCoverStone::release(const stage::TouchList& touches) {
    for (stage::Touch* touch : touches) {
        if (touch == coverTouch_) coverTouch_ = nullptr;
    }
}

void GameSceneCoverStone::touchesEnded(const stage::TouchList& touches) {
    release(touches);
}

void GameSceneCoverStone::update(float) {
    if (updateArrival()) return;
    stage::Sprite* stone = getStone();
    // At exactly 1000 ms the stone still shows. Visibility is settled before the collision test,
    // so a stone hidden in this frame no longer stops the car.
    if (!coverTouch_)
        stone->setVisible(true);
    else if (nowMilliseconds() - coverStart_ > kCoverMilliseconds)
        stone->setVisible(false);
    if (stone->isVisible()) carCollisionStone();
}
