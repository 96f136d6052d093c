// GameSceneFinal: the ending, level 26, reached from level 25. No puzzle and no road:
// first an end-of-the-line board with a next-station button, then a closing picture
// (drifting clouds, a flying car, a street sign, a rift valley) with buttons home, to
// the level map, an inert recommendation badge and, when the shell has sent a list of
// other versions, a button to the first of them. Store, feedback and guide sit along
// the top on both pages, with the coin count on the store button.
//
//     stage::Director::shared().replaceScene(LevelControler::shareControler()->getSceneByTag(26));
#pragma once

#include "levels/framework/GameScene.hpp"
#include "menus/Openers.hpp"
#include "stage/core/Ref.hpp"
#include "stage/scene/Label.hpp"
#include "stage/scene/Layer.hpp"

class GuideLayer;
class StoreLayer;

class GameSceneFinal : public GameScene, public StoreHost, public GuideHost, public CoinLabelScreen {
  public:
    static constexpr int kLevelTag = 26;
    static constexpr const char* kSheet = "terminate_scene.plist";
    static constexpr const char* kMusic = "entireBG.mp3";
    // z-order of the screen's children
    static constexpr int kBackgroundZ = 0;
    static constexpr int kTopMenuZ = 0;
    static constexpr int kPageZ = 1;
    static constexpr int kScoreZ = 2;
    static constexpr int kShareZ = 100;
    static constexpr int kDialogZ = 101;

    ~GameSceneFinal() override;
    static GameSceneFinal* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void initScene() override;

    [[nodiscard]] virtual stage::Layer* getInfoLayer() const { return infoLayer_.get(); }
    virtual void setInfoLayer(stage::Layer* layer) { infoLayer_ = layer; }
    [[nodiscard]] virtual stage::Layer* getMoreLayer() const { return moreLayer_.get(); }
    virtual void setMoreLayer(stage::Layer* layer) { moreLayer_ = layer; }
    [[nodiscard]] virtual StoreLayer* getStoreLayer() const { return storeLayer_.get(); }
    virtual void setStoreLayer(StoreLayer* store);
    [[nodiscard]] stage::Label* getScoreLabel() const override { return scoreLabel_.get(); }
    virtual void setScoreLabel(stage::Label* label) { scoreLabel_ = label; }
    [[nodiscard]] virtual GuideLayer* getGuideLayer() const { return guideLayer_.get(); }
    virtual void setGuideLayer(GuideLayer* guide);
    void removeStore() override;
    void removeGuide() override;

    void menuGuideCallback(stage::Object* sender);
    void menuFeedbackCallback(stage::Object* sender);
    void menuShoppingCallback(stage::Object* sender);
    void nextStationCallback(stage::Object* sender);
    void gotoHomeCallback(stage::Object* sender);
    void gotoLevelSelectCallback(stage::Object* sender);
    void gotoMoreVersionCallback(stage::Object* sender);

  private:
    void addTopRow();
    void buildInfoPage();
    void buildClosingPage();

    stage::Ref<stage::Layer> infoLayer_;
    stage::Ref<stage::Layer> moreLayer_;
    stage::Ref<StoreLayer> storeLayer_;
    stage::Ref<stage::Label> scoreLabel_;
    stage::Ref<GuideLayer> guideLayer_;
};
