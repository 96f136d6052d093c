/*
 * Builds the share bar when its layer enters the stage: a hidden row of four network buttons, two
 * blinking prompts and the button that toggles the row. The placement code decides offsets,
 * pictures and whether requests count as help, so it has to be set before the layer enters. A
 * network button first folds the row through the same toggle, then sends its request to
 * CommonInterface. In a level, unfolding also captions and saves a screenshot. The handlers find
 * the parts again by their tags, and shareMenuOpen_ holds the row's state between presses.
 */
#include "menus/ShareLayer.hpp"

#include "app/CommonInterface.hpp"
#include "app/GameConfig.hpp"
#include "menus/Look.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/core/Log.hpp"
#include "stage/menu/Menu.hpp"
#include "stage/platform/Platform.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/RenderTexture.hpp"
#include "stage/scene/Scene.hpp"

namespace {

constexpr float kRowDy = 279;
constexpr float kPromptDy = 246.5f;
constexpr float kPromptScale = 1.2f;
// The prompts' place is the middle of the top row's lettering band, where the
// "+coins" tag would hide the button's name and the coin count. The tag hangs
// from that place instead: its top edge 11.5 below it, under the buttons' bottom
// edge (the top row's buttons are 72 high around 272), its notch pointing up at
// the button it is about.
constexpr float kPromptHang = 11.5f;

stage::Sprite* frame(const char* name) {
    return stage::Sprite::createWithSpriteFrameName(name);
}

// The anchor that puts a prompt's top edge kPromptHang below its place.
void hangBelow(stage::Sprite* prompt) {
    // The content size is unscaled, so the scale is applied first to measure the hang in screen
    // units. A picture 50 high becomes 60, and its anchor 1 + 11.5 / 60, about 1.19: a point 11.5
    // above the top edge. A zero height keeps the default anchor and avoids a division by zero.
    const float height = prompt->getContentSize().height * kPromptScale;
    if (height > 0) prompt->setAnchorPoint({0.5f, 1 + kPromptHang / height});
}

// 10 blinks over 15 s, after half a second.
stage::FiniteTimeAction* promptBlink() {
    return stage::Sequence::create(stage::DelayTime::create(0.5f), stage::Blink::create(15, 10));
}

}  // namespace

bool ShareLayer::init() {
    if (!ElseScene::init()) return false;
    shareMenuOpen_ = false;
    return true;
}

// The parts are built here and not in init(), because the owner sets the placement code after
// create() and each of the three builders reads it through isHelp().
void ShareLayer::onEnter() {
    ElseScene::onEnter();
    buildSocialRow();
    buildPrompts();
    buildShareButton();
}

void ShareLayer::buildSocialRow() {
    using Handler = void (ShareLayer::*)(stage::Object*);
    struct Social {
        const char* normal;
        const char* pressed;
        Handler handler;
    };
    // The language swaps the outer two networks: Qzone and Tencent Weibo in Chinese, Facebook and
    // Twitter otherwise. The middle two stay the same and change only their pictures.
    const bool chinese = look::chinese();
    const Social first =
        chinese ? Social{"qZone-1.png", "qZone-2.png", &ShareLayer::menuQzoneShareCall}
                : Social{"face_book_01.png", "face_book_02.png", &ShareLayer::menuFaceBookShareCall};
    const Social last = chinese
                            ? Social{"qWeibo-1.png", "qWeibo-2.png", &ShareLayer::menuTencentweiboShareCall}
                            : Social{"Twitter_01.png", "Twitter_02.png", &ShareLayer::menuTwitterShareCall};
    const Social row[] = {
        first,
        {look::pick("weixin-1.png", "weixin-1_en.png"), look::pick("weixin-2.png", "weixin-2_en.png"),
         &ShareLayer::menuWeixinfriendShareCall},
        {look::pick("sinaWeibo-1.png", "sinaWeibo-1_en.png"),
         look::pick("sinaWeibo-2.png", "sinaWeibo-2_en.png"), &ShareLayer::menuWeiboShareCall},
        last,
    };
    // A menu screen's row starts further left: its share button sits further left.
    const float menuScreenDx[] = {-52, 30, 115, 196};
    const float panelDx[] = {30, 115, 196, 277};
    // Both tables need one offset for each of the row's four entries, since the loop below indexes
    // them with the same i.
    const float* dx = isHelp() ? panelDx : menuScreenDx;

    stage::Menu* menu = stage::Menu::create();
    menu->setPosition({0, 0});
    for (int i = 0; i < 4; ++i) {
        stage::MenuItemSprite* item = look::button(row[i].normal, row[i].pressed, this, row[i].handler);
        item->setPosition(look::center(dx[i], kRowDy));
        menu->addChild(item);
    }
    // The row starts hidden, matching shareMenuOpen_ == false; the Show action in
    // menuOpenShareItem() reveals it.
    menu->setVisible(false);
    addChild(menu, 1, kSocialRowTag);
}

void ShareLayer::buildPrompts() {
    const char* image = look::pick("add_coin_c.png", "add_coin_e.png");
    stage::Sprite* underShare = frame(image);
    underShare->setScale(kPromptScale);
    hangBelow(underShare);
    underShare->setPosition(look::center(isHelp() ? -53 : -136, kPromptDy));
    // The tag doubles as the z-order, so the prompts (60 and 70) draw above the row (1) and the
    // share button (2).
    addChild(underShare, kSharePromptTag, kSharePromptTag);
    // The blink lasts 0.5 + 15 = 15.5 s. Its callback removes both prompts, which is why the coin
    // prompt below runs the blink without a callback of its own.
    underShare->runAction(stage::Sequence::create(
        promptBlink(), stage::CallFunc::create(this, &ShareLayer::remvoeSharePromptAdd2)));

    stage::Sprite* underCoins = frame(image);
    underCoins->setScale(kPromptScale);
    hangBelow(underCoins);
    underCoins->setPosition(look::center(-387, kPromptDy));
    addChild(underCoins, kCoinPromptTag, kCoinPromptTag);
    // A hidden coin prompt stays a child of the bar until the share prompt's callback removes it.
    if (GameConfig::shareConfig()->getIsHidden())
        underCoins->setVisible(false);
    else
        underCoins->runAction(promptBlink());
}

void ShareLayer::buildShareButton() {
    stage::MenuItemSprite* button = nullptr;
    if (isHelp()) {
        button = look::chinese()
                     ? look::button("help-1.png", "help-2.png", this, &ShareLayer::menuOpenShareItem)
                     : look::button("help-1_en.png", "help-2_en.png", this, &ShareLayer::menuOpenShareItem);
        button->setPosition(look::center(-55, 272));
        // Building the bar in a level clears this flag in the shared game state; a menu screen's
        // bar leaves it as it was.
        GameConfig::shareConfig()->setIsPassAllLevelShareHelp(false);
    } else {
        button = look::chinese()
                     ? look::button("share-1.png", "share-2.png", this, &ShareLayer::menuOpenShareItem)
                     : look::button("share_1_en.png", "share_2_en.png", this, &ShareLayer::menuOpenShareItem);
        button->setPosition(look::center(-137, 272));
    }
    stage::Menu* menu = stage::Menu::create(button);
    menu->setPosition({0, 0});
    addChild(menu, 2, kShareMenuTag);
}

// Toggles the row. The network buttons call it too, through foldBeforeSharing(), with a null
// sender, so the sender must stay unused.
void ShareLayer::menuOpenShareItem(stage::Object*) {
    stage::Node* row = getChildByTag(kSocialRowTag);
    // Presses during a running animation are ignored, which keeps two actions from fighting over
    // the row's scale and opacity. Unfolding takes 0.5 s of fading plus 6 pulses of 0.4 s, 2.9 s
    // in all; folding takes 0.5 s.
    if (!row || row->numberOfRunningActions() > 0) return;
    look::click();
    if (!shareMenuOpen_) {
        stage::FiniteTimeAction* pulse =
            stage::Sequence::create(stage::ScaleTo::create(0.2f, 1.02f), stage::ScaleTo::create(0.2f, 0.98f));
        row->runAction(stage::Sequence::create(stage::Show::create(), stage::FadeIn::create(0.5f),
                                               stage::Repeat::create(pulse, 6)));
        // The caption has to be added before the screenshot, as the picture is drawn from the
        // scene's current children.
        if (isHelp()) {
            shareText();
            screenShots();
        }
    } else {
        // Hide comes after the fade; the other way round the fade would run unseen.
        row->runAction(stage::Sequence::create(stage::FadeOut::create(0.5f), stage::Hide::create()));
    }
    // Flipped last on purpose: screenShots() runs above while the flag is still false and takes
    // that as the sign to remove the caption.
    shareMenuOpen_ = !shareMenuOpen_;
}

// Folds through the toggle, so the toggle's guard applies: while the row is still animating it
// stays as it is, and the caller's request goes out all the same.
void ShareLayer::foldBeforeSharing() {
    look::click();
    menuOpenShareItem(nullptr);
}

void ShareLayer::menuWeixinfriendShareCall(stage::Object*) {
    foldBeforeSharing();
    // isHelp() goes along with each network's request: true from a level, false from a menu
    // screen.
    CommonInterface::weixinfriendShare(isHelp());
}

void ShareLayer::menuWeiboShareCall(stage::Object*) {
    foldBeforeSharing();
    CommonInterface::weiboShare(isHelp());
}

void ShareLayer::menuQzoneShareCall(stage::Object*) {
    foldBeforeSharing();
    CommonInterface::qzoneShare(isHelp());
}

void ShareLayer::menuTencentweiboShareCall(stage::Object*) {
    foldBeforeSharing();
    CommonInterface::tencentweiboShare(isHelp());
}

void ShareLayer::menuFaceBookShareCall(stage::Object*) {
    foldBeforeSharing();
    CommonInterface::faceBookShare(isHelp());
}

void ShareLayer::menuTwitterShareCall(stage::Object*) {
    foldBeforeSharing();
    CommonInterface::twitterShare(isHelp());
}

// Placed at 85% of the window's width, so x is 816 in a window 960 wide, and at a fixed height of
// 180. An override should keep tag 50, by which screenShots() removes the caption.
void ShareLayer::shareText() {
    const stage::Size win = stage::Director::shared().getWinSize();
    stage::Sprite* caption = frame(look::pick("helpText.png", "helpText_en.png"));
    caption->setPosition({0.85f * win.width, 180});
    addChild(caption, kHelpCaptionTag, kHelpCaptionTag);
}

// Draws the whole running scene, not just this layer, so the level behind the bar is in the
// picture. Failures to create or save the picture are logged and the press carries on.
void ShareLayer::screenShots() {
    stage::Director& director = stage::Director::shared();
    const stage::Size win = director.getWinSize();
    stage::RenderTexture* picture =
        stage::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (picture) {
        picture->setPosition({win.width / 2, win.height / 2});
        picture->setAnchorPoint({0.5f, 0.5f});
        picture->getSprite()->setAnchorPoint({0.5f, 0.5f});
        if (picture->begin()) {
            picture->visitNode(director.getRunningScene());
            picture->end();
        }
        // The file name is appended without a separator, so writablePath() has to end with one.
        const std::string path = director.platform().writablePath() + kScreenshotFile;
        if (!picture->saveToFile(path))
            stage::log("ShareLayer: the screenshot \"%s\" was not saved", path.c_str());
    } else {
        stage::log("ShareLayer: no picture of %dx%d for the screenshot", static_cast<int>(win.width),
                   static_cast<int>(win.height));
    }
    // Drawn into the picture, never shown: the row opened this press, so the caption
    // was added for the picture alone.
    if (!shareMenuOpen_ && isHelp()) removeChildByTag(kHelpCaptionTag, true);
}

void ShareLayer::remvoeSharePromptAdd2() {
    removeChildByTag(kSharePromptTag, true);
    removeChildByTag(kCoinPromptTag, true);
}
