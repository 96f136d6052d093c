/*
 * Gives the layer a new sprite batch at z 0 on entering, held for subclasses to fill.
 */
#include "menus/ElseScene.hpp"

#include "menus/Screens.hpp"

void ElseScene::onEnter() {
    Screens::reportEntered(this);
    stage::Layer::onEnter();
    stage::SpriteBatchNode* batch = stage::SpriteBatchNode::create(kTexture, kBatchCapacity);
    setEveryactors(batch);
    addChild(batch, 0);
}

void ElseScene::onExit() {
    stage::Layer::onExit();
}
