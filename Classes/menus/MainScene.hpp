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

#include <string>

#include "menus/ElseScene.hpp"
#include "menus/Look.hpp"
#include "menus/Openers.hpp"
#include "stage/Label.hpp"
#include "stage/MenuItemSprite.hpp"
#include "stage/Ref.hpp"
#include "stage/Vec2.hpp"

namespace stage {
class Scene;
}

class GuideLayer;
class ShareLayer;
class StoreLayer;

// The top row the title screen shares with the level map, the about screen and the
// ending: shopping with the coin count on it, feedback, and the ads, coins or guide
// button. Items come unplaced; the offsets are from the window centre.
namespace topRow {

inline constexpr stage::Vec2 kShopping{-387, 272};
inline constexpr stage::Vec2 kFeedback{-303, 273};
inline constexpr stage::Vec2 kAdsOrCoins{-220, 273};
inline constexpr stage::Vec2 kGuide{-220, 271.8f};
// The title screen and the level map stretch the guide button a little less than
// the about screen and the ending.
inline constexpr float kGuideScaleX = 1.04f;
inline constexpr float kWideGuideScaleX = 1.06f;

// The coin balance, placed on the shopping button: 6 points lower when the shell
// hides store entries or the language is English, as the button's art is then
// drawn without its caption line.
[[nodiscard]] stage::Label* coinCount();
// GameConfig's coin balance as the count shows it.
[[nodiscard]] std::string balanceText();

template <class T>
stage::MenuItemSprite* feedbackButton(T* target, void (T::*handler)(stage::Object*)) {
    stage::MenuItemSprite* item =
        look::button(look::pick("feedback-1.png", "feedback-1_en.png"),
                     look::pick("feedback-2.png", "feedback-2_en.png"), target, handler);
    item->setScaleX(1.05f);
    item->setScaleY(1.015f);
    return item;
}

template <class T>
stage::MenuItemSprite* guideButton(float scaleX, T* target, void (T::*handler)(stage::Object*)) {
    stage::MenuItemSprite* item = look::button(look::pick("guide_c_1.png", "guide_e_1.png"),
                                               look::pick("guide_c_2.png", "guide_e_2.png"), target, handler);
    item->setScaleX(scaleX);
    item->setScaleY(1.0276f);
    return item;
}

template <class T>
stage::MenuItemSprite* shoppingButton(T* target, void (T::*handler)(stage::Object*)) {
    return look::button("shopping-1.png", "shopping-2.png", target, handler);
}

// The remove-ads button while ads are shown, the add-coins button once they are off.
template <class T>
stage::MenuItemSprite* adsOrCoinsButton(bool adsRemoved, T* target, void (T::*handler)(stage::Object*)) {
    if (adsRemoved)
        return look::button(look::pick("add_coin_00.png", "add_coin_en.png"),
                            look::pick("add_coin_01.png", "add_coin_en_01.png"), target, handler);
    return look::button(look::pick("AD_delete_01.png", "AD_en_03.png"),
                        look::pick("AD_delete_02.png", "AD_en_04.png"), target, handler);
}

}  // namespace topRow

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

    // Makes the title screen, the start show and the level map the screens that the
    // launch handler and the levels go to. A host calls it once, before the game runs.
    static void installScreens();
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

  private:
    void onCreateMenu();
    void addFigures();
    void addMenu();

    stage::Ref<ShareLayer> shareLayer_;
    stage::Ref<StoreLayer> storeLayer_;
    stage::Ref<GuideLayer> guideLayer_;
    stage::Ref<stage::Label> score_;
};
