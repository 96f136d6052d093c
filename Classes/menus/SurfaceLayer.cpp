#include "menus/SurfaceLayer.hpp"

#include "app/GameConfig.hpp"
#include "menus/Look.hpp"
#include "menus/Openers.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/core/String.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Label.hpp"

bool SurfaceLayer::init() {
    if (!stage::Layer::init()) return false;
    scheduleUpdate();
    return true;
}

void SurfaceLayer::update(float) {
    GameConfig* config = GameConfig::shareConfig();
    const int change = config->getScoreChange();
    if (change == 0) return;

    const stage::String* text = stage::String::createWithFormat("%s%d", change >= 1 ? "+" : "", change);
    stage::Label* label = stage::Label::create(text->getString(), look::fontName(), kFontSize);
    label->setColor(kGold);
    label->shrinkToFit(look::kCoinCountMinSize, look::kCoinCountBox);
    label->setPosition(look::center(kCoinCount.x, kCoinCount.y - kRise));
    addChild(label, 1000);
    // It slows as it arrives and fades over the count it has just changed.
    label->runAction(stage::Sequence::create(
        stage::EaseOut::create(stage::MoveTo::create(kFlySeconds, look::center(kCoinCount.x, kCoinCount.y)),
                               2),
        stage::FadeOut::create(kRestSeconds),
        stage::CallFuncN::create(this, &SurfaceLayer::addScoreActionEnd)));
    config->setScoreChange(0);
}

void SurfaceLayer::addScoreActionEnd(stage::Node* label) {
    if (label) removeChild(label, true);
    stage::Node* screen = getParent();
    // The last level has no panel, only a coin label of its own.
    if (auto* ending = dynamic_cast<CoinLabelScreen*>(screen)) {
        if (stage::Label* coins = ending->getScoreLabel())
            coins->setString(std::to_string(GameConfig::shareConfig()->getScore()));
        return;
    }
    // A menu's count, or a level's panel.
    if (auto* counted = dynamic_cast<CoinCountScreen*>(screen)) counted->refreshScore();
}
