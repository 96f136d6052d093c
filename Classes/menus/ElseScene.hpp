// ElseScene: the base layer of the screens and dialogs outside the puzzles (the title
// screen, the in-level panel, the share bar, every modal dialog). Entering the stage
// gives it one sprite batch, Everyactors, over the game's main texture
// "game_resoure.png"; sprites put into it are frames of "game_resoure.plist".
//
//     void PauseDialog::onCreateMenu() {
//         getEveryactors()->addChild(Sprite::createWithSpriteFrameName("pause-bg.png"), 1);
//     }
//
// When an ElseScene is the first layer of its scene it reports the scene to the
// event observer as it enters.
#pragma once

#include "stage/core/Ref.hpp"
#include "stage/scene/Layer.hpp"
#include "stage/scene/SpriteBatchNode.hpp"

class ElseScene : public stage::Layer {
  public:
    static constexpr const char* kTexture = "game_resoure.png";
    static constexpr unsigned kBatchCapacity = 29;

    static ElseScene* create() { return stage::makeAutoreleased<ElseScene>(); }
    bool init() override { return stage::Layer::init(); }

    void onEnter() override;
    void onExit() override;

    [[nodiscard]] virtual stage::SpriteBatchNode* getEveryactors() const { return everyactors_.get(); }
    virtual void setEveryactors(stage::SpriteBatchNode* batch) { everyactors_ = batch; }

  private:
    stage::Ref<stage::SpriteBatchNode> everyactors_;
};
