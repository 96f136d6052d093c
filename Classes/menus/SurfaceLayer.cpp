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
    stage::Label* label = stage::Label::create(text->getString(), look::fontName(), 50);
    label->setColor(kGold);
    const stage::Size win = stage::Director::shared().getWinSize();
    label->setPosition({win.width, 0});
    label->setScale(kStartScale);
    addChild(label, 1000);
    label->runAction(stage::Sequence::create(
        stage::Spawn::create(stage::MoveTo::create(kFlySeconds, look::center(-387, 262)),
                             stage::ScaleTo::create(kFlySeconds, 1.0f)),
        stage::DelayTime::create(kRestSeconds),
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
