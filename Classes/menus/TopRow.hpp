// TopRow: what the title screen, the level map, the about screen and the ending share
// along the top of the window: shopping with the coin count on it, feedback, the
// ads, coins or guide button, the share bar, and the store and guide dialogs these
// buttons open over the screen. Items come unplaced; the offsets are from the window
// centre.
//
//     auto* feedback = topRow::feedbackButton(this, &AboutScene::menuFeedbackCallback);
//     feedback->setPosition(look::center(topRow::kFeedback.x, topRow::kFeedback.y));
//     topRow::openStore(this, StoreOpener::AboutScene, kDialogZ);     // a button's handler
//     topRow::closeDialog(this, getStoreLayer(), &AboutScene::setStoreLayer);   // removeStore
//
// The dialog helpers go through the screen's own accessors (getStoreLayer,
// setStoreLayer, getGuideLayer, setGuideLayer), so each screen keeps its members.
#pragma once

#include <string>

#include "app/GameConfig.hpp"
#include "menus/GuideLayer.hpp"
#include "menus/Look.hpp"
#include "menus/Openers.hpp"
#include "menus/StoreLayer.hpp"
#include "stage/math/Vec2.hpp"
#include "stage/menu/MenuItemSprite.hpp"
#include "stage/scene/Label.hpp"

class ShareLayer;
namespace stage {
class Scene;
}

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
// The share bar in the layout of the menu screens, not yet added.
[[nodiscard]] ShareLayer* shareBar();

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

// The language switch: the other language's name. Its handler calls switchLanguage.
inline constexpr stage::Vec2 kLanguage{430, 276};
template <class T>
stage::MenuItemSprite* languageButton(T* target, void (T::*handler)(stage::Object*)) {
    return look::button(look::pick("lang_en_1.png", "lang_zh_1.png"),
                        look::pick("lang_en_2.png", "lang_zh_2.png"), target, handler);
}
// The other language from now on (stored for the next start too), and the running
// screen made again in it at once: `remade` builds the screen's scene.
void switchLanguage(stage::Scene* (*remade)());

template <class T>
stage::MenuItemSprite* shoppingButton(T* target, void (T::*handler)(stage::Object*)) {
    return look::button("shopping-1.png", "shopping-2.png", target, handler);
}

// The remove-ads button while ads are shown, tagged with `removeAdsOpener`; the
// add-coins button once they are off, tagged with `opener`. Both open the store.
template <class T>
stage::MenuItemSprite* adsOrCoinsButton(StoreOpener opener, StoreOpener removeAdsOpener, T* target,
                                        void (T::*handler)(stage::Object*)) {
    const bool removed = GameConfig::shareConfig()->getIsRemoveAD();
    stage::MenuItemSprite* item =
        removed ? look::button(look::pick("add_coin_00.png", "add_coin_en.png"),
                               look::pick("add_coin_01.png", "add_coin_en_01.png"), target, handler)
                : look::button(look::pick("AD_delete_01.png", "AD_en_03.png"),
                               look::pick("AD_delete_02.png", "AD_en_04.png"), target, handler);
    item->setTag(openers::tagOf(removed ? opener : removeAdsOpener));
    return item;
}

// Nothing while the shell hides store entries; otherwise the click, a store for
// `opener` unless the screen holds one, added over the screen at `z`.
template <class Screen>
void openStore(Screen* screen, StoreOpener opener, int z) {
    if (GameConfig::shareConfig()->getIsHidden()) return;
    look::click();
    if (!screen->getStoreLayer()) {
        StoreLayer* store = StoreLayer::create();
        store->setOpenerCode(opener);
        screen->setStoreLayer(store);
    }
    if (!screen->getStoreLayer()->getParent()) screen->addChild(screen->getStoreLayer(), z);
}

// The click, a guide for `opener` unless the screen holds one, added over it at `z`.
template <class Screen>
void openGuide(Screen* screen, GuideOpener opener, int z) {
    look::click();
    if (!screen->getGuideLayer()) {
        GuideLayer* guide = GuideLayer::create();
        guide->setOpenerCode(opener);
        screen->setGuideLayer(guide);
    }
    if (!screen->getGuideLayer()->getParent()) screen->addChild(screen->getGuideLayer(), z);
}

// A store or guide closing: the click; if the screen holds the dialog, it is removed
// (with clean-up) and `forget` clears the screen's member.
template <class Screen, class Dialog>
void closeDialog(Screen* screen, Dialog* held, void (Screen::*forget)(Dialog*)) {
    look::click();
    if (!held) return;
    screen->removeChild(held, true);
    (screen->*forget)(nullptr);
}

}  // namespace topRow
