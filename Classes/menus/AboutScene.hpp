// AboutScene: the information screen behind the title screen's information button:
// the credits, a small looping animation, and the top-row tools of the menu screens
// (share bar, guide, feedback, shopping with the coin count). Its back button
// returns to the title screen; it takes no key input.
//
//     stage::Director::shared().replaceScene(AboutScene::scene());
#pragma once

#include "menus/Openers.hpp"
#include "stage/core/Ref.hpp"
#include "stage/scene/Label.hpp"
#include "stage/scene/Layer.hpp"

namespace stage {
class Scene;
}

class GuideLayer;
class ShareLayer;
class StoreLayer;

class AboutScene : public stage::Layer, public StoreHost, public GuideHost, public CoinCountScreen {
  public:
    static constexpr const char* kSheet = "about_scene.plist";
    // z-order of the screen's children
    static constexpr int kPictureZ = 0;
    static constexpr int kMenuZ = 1;
    static constexpr int kScoreZ = 2;
    static constexpr int kShareZ = 100;
    // Over the share bar, under the coin surface.
    static constexpr int kDialogZ = 101;
    static constexpr int kSurfaceZ = 1000;

    [[nodiscard]] static stage::Scene* scene();
    static AboutScene* create();
    void onEnter() override;
    void onExit() override;

    [[nodiscard]] virtual ShareLayer* getShareLayer() const { return shareLayer_.get(); }
    virtual void setShareLayer(ShareLayer* share);
    [[nodiscard]] virtual StoreLayer* getStoreLayer() const { return storeLayer_.get(); }
    virtual void setStoreLayer(StoreLayer* store);
    [[nodiscard]] virtual GuideLayer* getGuideLayer() const { return guideLayer_.get(); }
    virtual void setGuideLayer(GuideLayer* guide);
    [[nodiscard]] virtual stage::Label* getScore() const { return score_.get(); }
    virtual void setScore(stage::Label* label) { score_ = label; }
    // Builds the screen; runs each time it enters the stage.
    virtual void onCreate();
    void removeStore() override;
    void removeGuide() override;
    void refreshScore() override;

    void backItemCall(stage::Object* sender);
    void menuFeedbackCallback(stage::Object* sender);
    void menuShoppingCallback(stage::Object* sender);
    void menuGuideCallback(stage::Object* sender);
    void menuLanguageCallback(stage::Object* sender);

  private:
    stage::Ref<ShareLayer> shareLayer_;
    stage::Ref<StoreLayer> storeLayer_;
    stage::Ref<GuideLayer> guideLayer_;
    stage::Ref<stage::Label> score_;
};
