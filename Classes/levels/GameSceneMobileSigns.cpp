/*
 * Lets the player drag the signpost sideways, even onto the car, while a tap on the car drives it.
 * Arrival counts only with no finger down; on release the signpost starts to slide home, and
 * update then tests for the win.
 */
#include "levels/GameSceneMobileSigns.hpp"

#include <algorithm>

#include "stage/actions/Actions.hpp"
#include "stage/input/Touch.hpp"

void GameSceneMobileSigns::initScene() {
    reorderChild(getSignpost(), kSignpostZ);
}

bool GameSceneMobileSigns::touchBegan(stage::Touch* touch) {
    touchDown_ = true;
    if (checkTouch(touch, getCar(), 0, 0)) carForward();
    // A signpost on its way home cannot be caught.
    return checkTouch(touch, getSignpost(), 0, 0) && getSignpost()->numberOfRunningActions() == 0;
}

void GameSceneMobileSigns::touchMoved(stage::Touch* touch) {
    stage::Sprite* signpost = getSignpost();
    const float middle = place({0, 0}).x;
    signpost->setPositionX(
        std::clamp(signpost->getPositionX() + touch->getDelta().x, middle - kSignReach, middle + kSignReach));
}

void GameSceneMobileSigns::touchEnded(stage::Touch*) {
    letGo();
}

void GameSceneMobileSigns::letGo() {
    touchDown_ = false;
    stage::Sprite* signpost = getSignpost();
    // A signpost that never left its place needs no slide, and one released after the end stays
    // put.
    if (signpost->getPositionX() == place(kSignpostPlace).x || getIsGameOver()) return;
    signpost->runAction(stage::MoveTo::create(kSlideHomeSeconds, place(kSignpostPlace)));
}

void GameSceneMobileSigns::update(float) {
    // With a finger down, updateArrival is not even called, though the crash test below still
    // runs.
    const bool won = !touchDown_ && updateArrival();
    // The level was won with the signpost on the car: it stays there.
    if (getIsGameOver() && getSignpost()->numberOfRunningActions() > 0) getSignpost()->stopAllActions();
    if (won) return;
    carCollisionStone();
}
