// StartShowScene: the interstitial a returning player may see at launch, before the
// title screen. When the shell has asked for it (GameConfig's show-game-key flag)
// it shows a full-screen recommendation picture that the player may tap, for 5.5 s;
// otherwise it is an empty screen for half a second. Then the title screen
// replaces it.
//
//     director.runWithScene(TransitionJumpZoom::create(2.5f, StartShowScene::scene()));
#pragma once

#include "stage/scene/Layer.hpp"

namespace stage {
class Scene;
}

class StartShowScene : public stage::Layer {
  public:
    static constexpr const char* kPicture = "activate_recommend_bg.jpg";
    static constexpr const char* kPictureEnglish = "activate_recommend_bg_en.jpg";
    static constexpr int kPictureMenuTag = 1;
    static constexpr int kPictureMenuZ = 2;
    static constexpr float kShowSeconds = 5.5f;
    static constexpr float kEmptySeconds = 0.5f;

    [[nodiscard]] static stage::Scene* scene();
    static StartShowScene* create();
    bool init() override;
    void onEnter() override;

    void menuStartGameShowGameKeyCallback(stage::Object* sender);
    // On to the title screen.
    void updateExchangeScene(float dt);
};
