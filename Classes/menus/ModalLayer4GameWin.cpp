/*
 * Builds the dialog shown after a won level, with a row of four buttons and a blinking store
 * button. The three buttons that move on first run leave() and then pass the action to the level
 * found through the dialog's parent. Sharing and the store skip leave(), so they change neither
 * the pass flag nor the effects here.
 */
#include "menus/ModalLayer4GameWin.hpp"

#include "app/CommonInterface.hpp"
#include "app/GameConfig.hpp"
#include "app/VoiceUtil.hpp"
#include "levels/framework/LevelHost.hpp"
#include "menus/Look.hpp"

void ModalLayer4GameWin::onCreateMenu() {
    // Pausing comes first so that it silences the level's effects but not the winning sound
    // started next.
    VoiceUtil::pauseAllEffect();
    VoiceUtil::playEffect("common_win.mp3", false);

    stage::SpriteBatchNode* batch = getEveryactors();
    stage::Sprite* board = stage::Sprite::createWithSpriteFrameName("win-bg.png");
    board->setPosition(look::center(35, -14));
    batch->addChild(board, 1);
    // What happened, lettered in the sky of the board's road scene.
    stage::Sprite* word =
        stage::Sprite::createWithSpriteFrameName(look::pick("win_word.png", "win_word_en.png"));
    word->setPosition(look::center(35, -36));
    // Inside the batch the lettering has z 2 against the board's 1, so the board doesn't cover it.
    batch->addChild(word, 2);
    reorderChild(batch, 1);

    struct Button {
        const char* normal;
        const char* pressed;
        float dx;
        void (ModalLayer4GameWin::*handler)(stage::Object*);
    };
    // The offsets are 99 apart, from -114 to 183, in one row at height 50; another button means
    // spacing them anew.
    const Button buttons[] = {
        {"level-list-1.png", "level-list-2.png", -114, &ModalLayer4GameWin::gotoLevelSelectSceneCallback},
        {"restart-1.png", "restart-2.png", -15, &ModalLayer4GameWin::restart},
        {"next-1.png", "next-2.png", 84, &ModalLayer4GameWin::toNext},
        {look::pick("win_weixin_01.png", "win_weixin_01_en.png"),
         look::pick("win_weixin_02.png", "win_weixin_02_en.png"), 183, &ModalLayer4GameWin::winxinShare},
    };
    for (const Button& b : buttons) {
        stage::MenuItemSprite* item = look::button(b.normal, b.pressed, this, b.handler);
        item->setPosition(look::center(b.dx, 50));
        getMenu()->addChild(item);
    }
    // No tag is set, unlike in the failure dialog, because storeCall() ignores its sender and
    // always names the success dialog as opener.
    addBlinkingStoreButton([this](stage::Object* sender) { storeCall(sender); });
}

LevelHost* ModalLayer4GameWin::level() const {
    return LevelHost::of(getParent());
}

void ModalLayer4GameWin::leave() {
    GameConfig::shareConfig()->setIsPass(false);
    // The click must follow the stop, or it would be silenced with the rest.
    VoiceUtil::stopAllEffect();
    look::click();
}

void ModalLayer4GameWin::gotoLevelSelectSceneCallback(stage::Object*) {
    leave();
    // A parent that yields no level makes the press do nothing further, though leave() has already
    // cleared the flag.
    if (LevelHost* scene = level()) scene->gotoLevelSelectScene();
}

void ModalLayer4GameWin::restart(stage::Object*) {
    leave();
    if (LevelHost* scene = level()) scene->restart();
}

void ModalLayer4GameWin::toNext(stage::Object*) {
    leave();
    if (LevelHost* scene = level()) scene->gotoNextLevelScene();
}

void ModalLayer4GameWin::winxinShare(stage::Object*) {
    CommonInterface::weixinfriendShare(false);
}

void ModalLayer4GameWin::storeCall(stage::Object*) {
    openStore(StoreOpener::SuccessDialog, kStoreZ);
}
