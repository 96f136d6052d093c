// LevelSelectScene: the level map. The 25 levels of the main sequence are cloud
// tiles along a winding path: an open tile starts its level, a locked one says so in
// a message box. The furthest open tile gently pulses and rocks. Around the map sit
// the title screen's top row, an animated more-games button, a pulsing add-coins
// button, the share bar and a back button to the title screen. The ending (level
// 26) has no tile: only level 25 leads there.
//
//     stage::Director::shared().replaceScene(LevelSelectScene::scene());
//
// The map shows the progress of the moment it enters; it takes no key input.
#pragma once

#include "menus/Openers.hpp"
#include "stage/core/Ref.hpp"
#include "stage/math/Vec2.hpp"
#include "stage/menu/Menu.hpp"
#include "stage/scene/Label.hpp"
#include "stage/scene/Layer.hpp"

namespace stage {
class Scene;
}

class GuideLayer;
class ShareLayer;
class StoreLayer;

class LevelSelectScene : public stage::Layer, public StoreHost, public GuideHost, public CoinCountScreen {
  public:
    static constexpr int kTileCount = 25;
    // A locked tile's tag: tapping it starts nothing.
    static constexpr int kLockedTag = 0;
    static constexpr const char* kMusic = "entireBG.mp3";
    // z-order of the screen's children
    static constexpr int kBackgroundZ = -1;
    static constexpr int kSideMenuZ = 0;
    static constexpr int kLevelMenuZ = 1;
    static constexpr int kStillPictureZ = 1;
    static constexpr int kScoreZ = 2;
    static constexpr int kShareZ = 100;
    static constexpr int kGuideZ = 101;
    static constexpr int kSurfaceZ = 1000;
    static constexpr int kStoreZ = 2000;

    // Where tile `tag` sits, as an offset from the window centre (tags 1 to 25).
    [[nodiscard]] static stage::Vec2 tileOffset(int tag);

    [[nodiscard]] static stage::Scene* scene();
    static LevelSelectScene* create();
    bool init() override;
    void onEnter() override;

    [[nodiscard]] virtual stage::Menu* getLevelMenu() const { return levelMenu_.get(); }
    virtual void setLevelMenu(stage::Menu* menu) { levelMenu_ = menu; }
    [[nodiscard]] virtual ShareLayer* getShareLayer() const { return shareLayer_.get(); }
    virtual void setShareLayer(ShareLayer* share);
    [[nodiscard]] virtual StoreLayer* getStoreLayer() const { return storeLayer_.get(); }
    virtual void setStoreLayer(StoreLayer* store);
    [[nodiscard]] virtual GuideLayer* getGuideLayer() const { return guideLayer_.get(); }
    virtual void setGuideLayer(GuideLayer* guide);
    [[nodiscard]] virtual stage::Label* getScore() const { return score_.get(); }
    virtual void setScore(stage::Label* label) { score_ = label; }
    void removeStore() override;
    void removeGuide() override;
    void refreshScore() override;

    // Builds the tile of level `tag` into the level menu.
    void initLevelItem(int tag);

    void selectLevel(stage::Object* sender);
    void backItemCallback(stage::Object* sender);
    void menuMoveGameCallback(stage::Object* sender);
    void menuFeedbackCallback(stage::Object* sender);
    // Opens the store with the pressed button's tag as its opener code.
    void menuShoppingCallback(stage::Object* sender);
    void menuGuideCallback(stage::Object* sender);

  private:
    void addMoreGames();
    void addSideMenu();

    stage::Ref<stage::Menu> levelMenu_;
    stage::Ref<ShareLayer> shareLayer_;
    stage::Ref<StoreLayer> storeLayer_;
    stage::Ref<GuideLayer> guideLayer_;
    stage::Ref<stage::Label> score_;
};
