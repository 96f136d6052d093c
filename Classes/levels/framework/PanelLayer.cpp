/*
 * Builds the row of buttons and the coin count shown over a level, and carries out what their taps
 * ask for. The widgets are made when the panel enters the stage; each tap then reads the score and
 * flags in GameConfig afresh. Pause, skip and hints reach the level through
 * LevelHost::of(getParent()), so the panel has to sit somewhere below a level for them to have an
 * effect. A hint or skip that costs more than the score opens the lack-of-coins dialog instead of
 * charging. Store, guide and lack-of-coins dialogs are made on demand, held while open and dropped
 * by their remove methods.
 */
#include "levels/framework/PanelLayer.hpp"

#include <string>

#include "app/CommonInterface.hpp"
#include "app/GameConfig.hpp"
#include "app/GameEvents.hpp"
#include "app/Utils.hpp"
#include "levels/framework/LevelControler.hpp"
#include "levels/framework/LevelHost.hpp"
#include "levels/framework/TrickGesture.hpp"
#include "menus/GuideLayer.hpp"
#include "menus/LackCoins.hpp"
#include "menus/Look.hpp"
#include "menus/ShareLayer.hpp"
#include "menus/StoreLayer.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/core/Array.hpp"
#include "stage/core/String.hpp"
#include "stage/menu/Menu.hpp"

namespace {

constexpr stage::Color3B kCoinColour{96, 42, 5};

GameConfig& config() {
    return *GameConfig::shareConfig();
}

}  // namespace

// Makes only the holder of the hint card. initLayer() positions and adds that holder, so init()
// has to succeed before the panel enters the stage.
bool PanelLayer::init() {
    if (!ElseScene::init()) return false;
    stage::Node* holder = stage::Node::create();
    holder->setContentSize({200, 100});
    setMessageNode(holder);
    return true;
}

// The buttons are chosen here from the language, hidden and remove-ads settings of the moment. A
// later change of those settings does not swap them; refreshScore() renews only the number.
void PanelLayer::onEnter() {
    ElseScene::onEnter();
    initLayer();
}

void PanelLayer::setShareLayer(ShareLayer* share) {
    shareLayer_ = share;
}

void PanelLayer::setStoreLayer(StoreLayer* store) {
    storeLayer_ = store;
}

void PanelLayer::setGuideLayer(GuideLayer* guide) {
    guideLayer_ = guide;
}

void PanelLayer::setLackCoins(LackCoins* lack) {
    lackCoins_ = lack;
}

void PanelLayer::initLayer() {
    getMessageNode()->setPosition(look::center(-340, 160));
    addChild(getMessageNode());

    ShareLayer* share = ShareLayer::create();
    share->setPlacementCode(SharePlacement::Panel);
    setShareLayer(share);
    addChild(share, kShareZ);

    stage::Label* coins = stage::Label::create(std::to_string(config().getScore()), look::fontName(), 25);
    coins->setColor(kCoinColour);
    coins->shrinkToFit(look::kCoinCountMinSize, look::kCoinCountBox);
    setScore(coins);
    addChild(coins, kScoreZ);

    const bool chinese = look::chinese();
    stage::MenuItemSprite* store =
        look::button("shopping-1.png", "shopping-2.png", this, &PanelLayer::storeCallback);
    // The tag carries the opener: storeCallback() turns it back into a StoreOpener, which lets
    // several buttons share that one callback.
    store->setTag(openers::tagOf(StoreOpener::Panel));
    store->setPosition(look::center(-387, 272));

    stage::MenuItemSprite* hint =
        chinese ? look::button("tip-40-money-1.png", "tip-40-money-2.png", this, &PanelLayer::messageCallback)
                : look::button("tip_40_money_1_en.png", "tip_40_money_2_en.png", this,
                               &PanelLayer::messageCallback);
    hint->setPosition(look::center(-303, 272.3f));

    // One place, three possible buttons. With getIsHidden() set it is the guide, since
    // storeCallback() does nothing then; otherwise it is remove-ads while ads are on, and
    // add-coins once they are removed. The coin count sits a little lower in the hidden case, at
    // 262 instead of 268.
    stage::MenuItemSprite* side = nullptr;
    if (!config().getIsHidden()) {
        if (!config().getIsRemoveAD()) {
            side = chinese ? look::button("AD_delete_01.png", "AD_delete_02.png", this,
                                          &PanelLayer::storeCallback)
                           : look::button("AD_en_03.png", "AD_en_04.png", this, &PanelLayer::storeCallback);
            side->setTag(openers::tagOf(StoreOpener::PanelRemoveAds));
        } else {
            side =
                chinese
                    ? look::button("add_coin_00.png", "add_coin_01.png", this, &PanelLayer::storeCallback)
                    : look::button("add_coin_en.png", "add_coin_en_01.png", this, &PanelLayer::storeCallback);
            side->setTag(openers::tagOf(StoreOpener::Panel));
        }
        side->setPosition(look::center(-138, 273));
        coins->setPosition(look::center(-387, 268));
    } else {
        side = chinese ? look::button("guide_c_1.png", "guide_c_2.png", this, &PanelLayer::menuGuideCallback)
                       : look::button("guide_e_1.png", "guide_e_2.png", this, &PanelLayer::menuGuideCallback);
        side->setScaleX(1.04f);
        side->setScaleY(1.0276f);
        side->setPosition(look::center(-138, 271.3f));
        coins->setPosition(look::center(-387, 262));
    }

    stage::MenuItemSprite* skip = chinese ? look::button("pass-100-money-1.png", "pass-100-money-2.png", this,
                                                         &PanelLayer::skipCallback)
                                          : look::button("pass_100_money_1_en.png", "pass_100_money_2_en.png",
                                                         this, &PanelLayer::skipCallback);
    skip->setPosition(look::center(-219, 273.5f));

    stage::MenuItemSprite* pause =
        look::button("pause-1.png", "pause-2.png", this, &PanelLayer::menuCallback);
    pause->setPosition(look::center(359, 195));

    stage::Menu* menu = stage::Menu::create({store, hint, skip, pause, side});
    menu->setPosition({0, 0});
    addChild(menu, 0);
}

// Does nothing until initLayer() has set the label.
void PanelLayer::refreshScore() {
    if (getScore()) getScore()->setString(std::to_string(config().getScore()));
}

// The tagged card is itself the flag: true from showMessage() until removeMessage(), both fades
// included.
bool PanelLayer::isCardShowing() const {
    return getMessageNode() && getMessageNode()->getChildByTag(kHintCardTag);
}

// A text that comes while a card is up is dropped, not queued. Null is shown as an empty text.
void PanelLayer::showMessage(const char* text) {
    if (isCardShowing()) return;
    stage::Node* holder = getMessageNode();
    stage::Sprite* card = stage::Sprite::createWithSpriteFrameName("tip-bg.png");
    card->setOpacity(0);
    holder->addChild(card, 0, kHintCardTag);
    // Sent only for a card that is really put up, the "no_msg" notice included.
    gameEvents().hint(text ? text : "");
    stage::Label* label = look::cardText(text ? text : "");
    label->setPosition(look::kCardTextOffset);
    label->setOpacity(0);
    holder->addChild(label);

    card->runAction(stage::Sequence::create(stage::FadeIn::create(kCardFadeSeconds),
                                            stage::DelayTime::create(kCardStaySeconds),
                                            stage::FadeOut::create(kCardFadeSeconds)));
    // The label is the card's sibling, so it runs a fade of its own with the same times. Only this
    // sequence ends in removeMessage(), which clears both; a card given longer times than the
    // label would be cut off.
    label->runAction(stage::Sequence::create(
        stage::FadeIn::create(kCardFadeSeconds), stage::DelayTime::create(kCardStaySeconds),
        stage::FadeOut::create(kCardFadeSeconds), stage::CallFunc::create(this, &PanelLayer::removeMessage)));
    // The card lies where the level prints its life count: the count steps aside
    // while the card is up, so the two never print over each other.
    if (stage::Node* life = lifeLabel()) life->setVisible(false);
}

// Null when no level is above the panel, or when the level has no label yet; callers check for it.
stage::Node* PanelLayer::lifeLabel() const {
    LevelHost* level = LevelHost::of(getParent());
    return level ? level->getLifeLabel() : nullptr;
}

void PanelLayer::removeMessage() {
    if (getMessageNode()) getMessageNode()->removeAllChildren(true);
    if (stage::Node* life = lifeLabel()) life->setVisible(true);
}

void PanelLayer::messageCallback(stage::Object*) {
    look::click();
    if (isCardShowing()) return;
    const LevelHost* level = LevelHost::of(getParent());
    stage::Array* hints = level ? level->getMessages() : nullptr;
    // With hints A and B queued, successive taps show A, B, then B again. With nothing shown
    // before, the notice comes instead.
    if (!hints || hints->empty()) {
        // A hint once paid for is the player's: it comes back free as often as asked.
        if (!lastPaidHint_.empty())
            showHint(lastPaidHint_);
        else
            showMessage(Utils::getString("Common", "no_msg"));
        return;
    }
    // Copied: the queue lets go of the text below.
    const auto* first = dynamic_cast<stage::String*>(hints->firstObject());
    const std::string text = first ? first->getString() : "";
    LevelControler& levels = *LevelControler::shareControler();
    // The level on the stage is the one being played.
    const int tag = levels.getCurrentLevelTag();
    // Paid hints are known by level and text. Buying a text in level 5 records that pair, so after
    // a retry of level 5 the same text skips this block and costs nothing. A score equal to the
    // price is enough.
    if (!levels.isHintPaid(tag, text)) {
        if (config().getScore() < kHintPrice) {
            openLackCoins();
            return;
        }
        config().addScore(-kHintPrice);
        CommonInterface::statisticalTips();
        levels.notePaidHint(tag, text);
    }
    lastPaidHint_ = text;
    showHint(lastPaidHint_);
    // Reached only once the hint is shown: a tap that ends in the lack-of-coins dialog leaves the
    // hint first in the queue.
    hints->removeFirstObject();
}

// The key line is added for display only. lastPaidHint_ and the paid record keep the plain text,
// which is what isHintPaid() compares. The temporary string lives until showMessage() returns.
void PanelLayer::showHint(const std::string& text) {
    const LevelHost* level = LevelHost::of(getParent());
    const TrickGesture gesture = level ? level->getTrickGesture() : TrickGesture::None;
    showMessage(GestureKeyLines::withKeys(text, gesture, config().getIsLanguageChinese()).c_str());
}

void PanelLayer::skipCallback(stage::Object*) {
    // Keeps the panel alive to the end of the handler, even if gameWin() leads to its removal from
    // the level.
    const stage::Ref<PanelLayer> self(this);
    look::click();
    if (config().getScore() >= kSkipPrice) {
        config().addScore(-kSkipPrice);
        if (LevelHost* level = LevelHost::of(getParent())) level->gameWin(nullptr, LevelHost::kWinText);
        CommonInterface::statisticalSkip();
    } else {
        openLackCoins();
    }
}

void PanelLayer::openLackCoins() {
    if (!getLackCoins()) {
        LackCoins* lack = LackCoins::create();
        if (!lack) return;
        lack->setOpenerCode(LackCoinsOpener::Panel);
        // The panel holds the dialog, so the dialog never outlives it.
        lack->setClose([this] { removeLackStore(); });
        setLackCoins(lack);
    }
    // The parent check keeps a dialog that is already up from being added twice.
    if (!getLackCoins()->getParent()) addChild(getLackCoins(), kDialogZ);
}

void PanelLayer::storeCallback(stage::Object* sender) {
    // The store button is on the panel even when hidden is set; its tap ends here, before the
    // click.
    if (config().getIsHidden()) return;
    look::click();
    if (!getStoreLayer()) {
        const auto* button = dynamic_cast<stage::Node*>(sender);
        StoreLayer* store = StoreLayer::create();
        if (!store) return;
        // Set only when the store is made, so a store already open keeps the opener of the tap
        // that made it. A sender that is not a node counts as the panel.
        store->setOpenerCode(button ? openers::storeOpenerFromTag(button->getTag()) : StoreOpener::Panel);
        setStoreLayer(store);
    }
    if (!getStoreLayer()->getParent()) addChild(getStoreLayer(), kStoreZ);
}

void PanelLayer::menuGuideCallback(stage::Object*) {
    look::click();
    if (!getGuideLayer()) {
        GuideLayer* guide = GuideLayer::create();
        // The member stays null on failure, so the next tap tries again.
        if (!guide) return;
        guide->setOpenerCode(GuideOpener::Panel);
        setGuideLayer(guide);
    }
    if (!getGuideLayer()->getParent()) addChild(getGuideLayer(), kDialogZ);
}

void PanelLayer::menuCallback(stage::Object*) {
    look::click();
    if (LevelHost* level = LevelHost::of(getParent())) level->showMenu();
}

// Clearing the member makes the next storeCallback() build a new store, with the opener of that
// tap.
void PanelLayer::removeStore() {
    if (!getStoreLayer()) return;
    removeChild(getStoreLayer(), true);
    setStoreLayer(nullptr);
}

// Clicks even when no guide is open, unlike the other two remove methods.
void PanelLayer::removeGuide() {
    look::click();
    if (!getGuideLayer()) return;
    removeChild(getGuideLayer(), true);
    setGuideLayer(nullptr);
}

// Run by the close handler that openLackCoins() gives the dialog; the next tap short of coins
// builds a new one.
void PanelLayer::removeLackStore() {
    if (!getLackCoins()) return;
    removeChild(getLackCoins(), true);
    setLackCoins(nullptr);
}
