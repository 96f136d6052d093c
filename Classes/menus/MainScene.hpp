// MainScene: the title screen and the hub of navigation. A painted road scene with
// a few looping animations, the coin count, and the buttons to the level map, the
// about screen, rating, feedback, the store or the guide, a sound switch and the
// share bar. Its back key ends the application.
//
//     stage::Director::shared().replaceScene(MainScene::scene());
//
// The title music starts only when no music is playing, so it runs on unbroken
// from here to the level map and the about screen; a level stops its own music
// when it leaves, so the title music comes back after a level.
#pragma once

#include "menus/ElseScene.hpp"
#include "menus/Openers.hpp"
#include "stage/core/Ref.hpp"
#include "stage/scene/Label.hpp"

namespace stage {
class Scene;
}

class GuideLayer;
class ShareLayer;
class StoreLayer;

class MainScene : public ElseScene, public StoreHost, public GuideHost, public CoinCountScreen {
  public:
    static constexpr const char* kSheet = "main_scene.plist";
    static constexpr const char* kMusic = "entireBG.mp3";
    static constexpr int kMenuTag = 1;
    // z-order of the screen's children
    static constexpr int kBackdropZ = 0;
    static constexpr int kFigureZ = 1;
    static constexpr int kMenuZ = 2;
    static constexpr int kScoreZ = 2;
    static constexpr int kShareZ = 100;
    static constexpr int kGuideZ = 101;
    static constexpr int kStoreZ = 2000;
    static constexpr int kSurfaceZ = 1000;

    // A new scene holding a new title screen.
    [[nodiscard]] static stage::Scene* scene();
    static MainScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;
    void keyMenuClicked() override;

    [[nodiscard]] virtual ShareLayer* getShareLayer() const { return shareLayer_.get(); }
    virtual void setShareLayer(ShareLayer* share);
    [[nodiscard]] virtual StoreLayer* getStoreLayer() const { return storeLayer_.get(); }
    virtual void setStoreLayer(StoreLayer* store);
    [[nodiscard]] virtual GuideLayer* getGuideLayer() const { return guideLayer_.get(); }
    virtual void setGuideLayer(GuideLayer* guide);
    void removeStore() override;
    void removeGuide() override;
    [[nodiscard]] virtual stage::Label* getScore() const { return score_.get(); }
    virtual void setScore(stage::Label* label) { score_ = label; }
    void refreshScore() override;

    void menuChapterCallback(stage::Object* sender);
    void menuInformationCallback(stage::Object* sender);
    void menuCommentCallback(stage::Object* sender);
    void menuFeedbackCallback(stage::Object* sender);
    // Opens the store with the pressed button's tag as its opener code.
    void menuShoppingCallback(stage::Object* sender);
    void menuGuideCallback(stage::Object* sender);
    void menuControlMusicCallback(stage::Object* sender);
    void menuLanguageCallback(stage::Object* sender);

  private:
    void onCreateMenu();
    void addFigures();
    void addMenu();

    stage::Ref<ShareLayer> shareLayer_;
    stage::Ref<StoreLayer> storeLayer_;
    stage::Ref<GuideLayer> guideLayer_;
    stage::Ref<stage::Label> score_;
};
