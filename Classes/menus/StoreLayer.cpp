/*
 * Builds one of the store's two forms and handles its buttons. The opener code steers both ends of
 * its life: it selects the form in onCreateMenu, and menuClose checks it before asking the parent
 * to remove the store. Both video buttons lead to the same offer, while removing the adverts is
 * settled here against the balance in GameConfig.
 */
#include "menus/StoreLayer.hpp"

#include "app/CommonInterface.hpp"
#include "app/GameConfig.hpp"
#include "app/Utils.hpp"
#include "menus/Look.hpp"
#include "stage/actions/RepeatForever.hpp"

namespace {

stage::Sprite* frame(const char* name) {
    return stage::Sprite::createWithSpriteFrameName(name);
}

// The normal image of an animated button flips between two frames, 0.2 s each.
void animate(stage::MenuItemSprite* button, const char* second, const char* first) {
    // The button already shows `first`, so the run begins with `second` and the change is seen
    // from its first step. Only the normal image is animated; the selected one stays as it was
    // made.
    button->getNormalImage()->runAction(
        stage::RepeatForever::create(Utils::createFramesAnimate(0.4f, 0.5f, 1, second, first, nullptr)));
}

}  // namespace

void StoreLayer::onCreateMenu() {
    stage::Sprite* board = frame("shop_bg.png");
    board->setPosition(look::center(0, -5));
    getEveryactors()->addChild(board, 1);
    reorderChild(getEveryactors(), 2);

    // The code is read here once, so the opener has to set it before the menu is built. Left unset
    // it stays Panel, which gives the video form; PanelRemoveAds gives the other.
    if (isRemoveAdsForm())
        buildRemoveAdsForm();
    else
        buildVideoForm();

    stage::MenuItemSprite* close = look::button("back-1.png", "back-2.png", this, &StoreLayer::menuClose);
    close->setPosition(look::center(-188, -214));
    getMenu()->addChild(close);
}

void StoreLayer::buildRemoveAdsForm() {
    stage::Sprite* title = frame(look::pick("cost.png", "cost_en.png"));
    title->setPosition(look::center(-31, 120));
    title->setScale(1.08f);
    getEveryactors()->addChild(title, 1);

    stage::MenuItemSprite* removeAds =
        look::chinese() ? look::button("off_01.png", "off_02.png", this, &StoreLayer::menuRemoveAD)
                        : look::button("off_01_en.png", "off_02_en.png", this, &StoreLayer::menuRemoveAD);
    removeAds->setPosition(look::center(-91, -170));
    stage::MenuItemSprite* earn =
        look::chinese()
            ? look::button("earn_01.png", "earn_02.png", this, &StoreLayer::menuFreeEarnGold)
            : look::button("add_coins_01.png", "add_coins_02.png", this, &StoreLayer::menuFreeEarnGold);
    earn->setPosition(look::center(39, -170));
    stage::MenuItemSprite* advert =
        look::button("AD_animation_1.png", "AD_animation_1.png", this, &StoreLayer::menuFreeEarnGold);
    advert->setPosition(look::center(-31, -25));
    getMenu()->addChild(removeAds);
    getMenu()->addChild(earn);
    getMenu()->addChild(advert);
    // `animate` takes the second frame ahead of the first, the reverse of the order in which the
    // button was given its picture.
    animate(advert, "AD_animation_2.png", "AD_animation_1.png");
}

void StoreLayer::buildVideoForm() {
    stage::Sprite* title = frame(look::pick("ad_video_word.png", "word_2.png"));
    title->setPosition(look::center(-31, 110));
    title->setScale(look::chinese() ? 1.3f : 1.1f);
    getEveryactors()->addChild(title, 1);

    const char* first = look::pick("ad_video_1.png", "nei_1.png");
    // One picture serves both the normal and the selected state, so a press doesn't change the
    // frame by itself.
    stage::MenuItemSprite* video = look::button(first, first, this, &StoreLayer::menuVideoADMenu);
    video->setPosition(look::center(-31, -80));
    getMenu()->addChild(video);
    animate(video, look::pick("ad_video_2.png", "nei_2.png"), first);
}

namespace {

// Where the shell has no adverts the offer says so, in place of a command that
// would do nothing.
void offerAdvertVideo() {
    if (CommonInterface::advertsAvailable()) {
        CommonInterface::adVideo();
        return;
    }
    look::messageBox(Utils::getString("Common", "no_ads_text"), Utils::getString("Common", "no_ads_title"));
}

}  // namespace

void StoreLayer::menuVideoADMenu(stage::Object*) {
    look::click();
    offerAdvertVideo();
}

void StoreLayer::menuFreeEarnGold(stage::Object*) {
    look::click();
    offerAdvertVideo();
}

void StoreLayer::menuRemoveAD(stage::Object*) {
    look::click();
    GameConfig* config = GameConfig::shareConfig();
    const bool chinese = look::chinese();
    const char* doneText = chinese ? "广告成功移除了!" : "Ads removed successfully!";
    const char* doneTitle = chinese ? "恭喜你" : "Congratulations!";
    // The order of these tests protects the player's coins: a shell without adverts and a removal
    // already bought are both answered before the balance is looked at, so neither can be charged.
    if (!CommonInterface::advertsAvailable()) {
        // Nothing to remove: no coins for it.
        look::messageBox(Utils::getString("Common", "no_ads_text"),
                         Utils::getString("Common", "no_ads_title"));
    } else if (config->getIsRemoveAD()) {
        look::messageBox(doneText, doneTitle);
    } else if (config->getScore() > kRemoveAdsPrice - 1) {
        // Reached with at least the full price: 400 coins pass and leave 0, while 399 fall through
        // to the lack-of-coins message.
        config->setIsRemoveAD(true);
        look::messageBox(doneText, doneTitle);
        // The price goes in as a negative amount, so a balance of 650 becomes 250.
        config->addScore(-kRemoveAdsPrice);
    } else {
        look::messageBox(chinese ? "您的金币不足!" : "Lack of coins!", chinese ? "对不起" : "Oh no!");
    }
}

void StoreLayer::menuClose(stage::Object*) {
    // Keeps the store alive until this function returns, as removeStore makes the opener drop the
    // reference it holds.
    const stage::Ref<StoreLayer> self(this);
    look::click();
    // A code outside the table ends here, after the click, and the store stays open.
    if (!openers::isKnown(getOpenerCode())) return;
    // The parent has to implement StoreHost. The cast gives null for another kind of node, or for
    // no parent, and nothing is removed.
    if (auto* opener = dynamic_cast<StoreHost*>(getParent())) opener->removeStore();
}
