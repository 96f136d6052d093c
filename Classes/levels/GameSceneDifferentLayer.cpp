/*
 * Hands the finger to the base's lift-and-drop stone, while a touch on the car starts it driving.
 */
#include "levels/GameSceneDifferentLayer.hpp"

bool GameSceneDifferentLayer::touchBegan(stage::Touch* touch) {
    if (checkTouch(touch, getCar(), 0, 0)) carForward();
    return liftStoneBegan(touch);
}

void GameSceneDifferentLayer::touchMoved(stage::Touch* touch) {
    liftStoneMoved(touch);
}

void GameSceneDifferentLayer::touchEnded(stage::Touch*) {
    stoneFall();
}
