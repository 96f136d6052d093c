/*
 * Builds the coin count and share bar and toggles the language, reading the balance, language and
 * hidden flag from the shared GameConfig at the moment of each call.
 */
#include "menus/TopRow.hpp"

#include "menus/ShareLayer.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"

namespace topRow {

namespace {

constexpr stage::Color3B kCoinColour{96, 42, 5};
constexpr float kCoinFontSize = 25;
constexpr float kCoinDy = 268;
constexpr float kCoinDyWithoutCaption = 262;

}  // namespace

std::string balanceText() {
    return std::to_string(GameConfig::shareConfig()->getScore());
}

stage::Label* coinCount() {
    const GameConfig* config = GameConfig::shareConfig();
    stage::Label* label = stage::Label::create(balanceText(), look::fontName(), kCoinFontSize);
    label->setColor(kCoinColour);
    label->shrinkToFit(look::kCoinCountMinSize, look::kCoinCountBox);
    // Either flag alone lowers the label to 262; 268 is left for a screen that is neither hidden
    // nor English.
    const bool lower = config->getIsHidden() || config->getIsLanguageEnglish();
    label->setPosition(look::center(kShopping.x, lower ? kCoinDyWithoutCaption : kCoinDy));
    return label;
}

void switchLanguage(stage::Scene* (*remade)()) {
    look::click();
    GameConfig* config = GameConfig::shareConfig();
    // Negating the current state makes this a toggle: Chinese passes false, otherwise true. It
    // must run before remade() builds the new scene.
    config->chooseLanguage(!config->getIsLanguageChinese());
    // Every text, picture and face of the screen is chosen as it is built.
    stage::Director::shared().replaceScene(remade());
}

ShareLayer* shareBar() {
    ShareLayer* share = ShareLayer::create();
    share->setPlacementCode(SharePlacement::MenuScreen);
    return share;
}

}  // namespace topRow
