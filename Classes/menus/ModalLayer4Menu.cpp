/*
 * Builds the pause dialog's board and buttons and routes each press. Navigation and closing go to
 * the LevelHost found through the parent node, the sound toggle writes both mute flags in
 * GameConfig, and the store button goes through the base class's openStore. The mute and
 * store-hiding flags are read once while the menu is built, to set how the dialog first looks.
 */
#include "menus/ModalLayer4Menu.hpp"

#include "app/GameConfig.hpp"
#include "app/VoiceUtil.hpp"
#include "levels/framework/LevelHost.hpp"
#include "menus/Look.hpp"
#include "stage/menu/MenuItemLabel.hpp"
#include "stage/menu/MenuItemToggle.hpp"
#include "stage/scene/Label.hpp"

void ModalLayer4Menu::onCreateMenu() {
    stage::SpriteBatchNode* batch = getEveryactors();
    stage::Sprite* board = stage::Sprite::createWithSpriteFrameName("pause-bg.png");
    board->setPosition(look::center(35, -14));
    batch->addChild(board, 1);
    // This 1 is the batch's own order within the dialog. The order given to the board ranks it
    // only among the batch's sprites, where the music icon at 2 draws over it.
    reorderChild(batch, 1);

    stage::MenuItemSprite* home =
        look::button("pause-home-1.png", "pause-home-2.png", this, &ModalLayer4Menu::gotoHomeSceneCallback);
    home->setPosition(look::center(-63, 10));
    stage::MenuItemSprite* list = look::button("pause-list-1.png", "pause-list-2.png", this,
                                               &ModalLayer4Menu::gotoLevelSelectSceneCallback);
    list->setPosition(look::center(45, 10));
    // Back into the level: a play sign with its word, not an arrow that reads as leaving.
    stage::MenuItemSprite* back =
        look::chinese()
            ? look::button("resume-1.png", "resume-2.png", this, &ModalLayer4Menu::cancelCallback)
            : look::button("resume-1_en.png", "resume-2_en.png", this, &ModalLayer4Menu::cancelCallback);
    back->setPosition(look::center(-124, -111));

    stage::Sprite* music = stage::Sprite::createWithSpriteFrameName("pause-music.png");
    music->setPosition(look::center(152, 10));
    batch->addChild(music, 2);

    // Sound on: an invisible area over the icon; sound off: the crossed-out icon over it.
    stage::Label* blank = stage::Label::create(" ", "Arial", 40, {kSoundAreaSide, kSoundAreaSide},
                                               stage::TextHAlign::Center, stage::TextVAlign::Center);
    stage::MenuItemToggle* sound = stage::MenuItemToggle::create(
        this, &ModalLayer4Menu::closeTheSoundCallback,
        {stage::MenuItemLabel::create(blank),
         stage::MenuItemSprite::create(stage::Sprite::createWithSpriteFrameName("pause-close-music.png"),
                                       stage::Sprite::createWithSpriteFrameName("pause-close-music.png"))});
    // The index follows the order of the list above: 0 is the blank label, 1 the crossed-out icon.
    // Swapping the two items without swapping these numbers would show a muted game as audible.
    sound->setSelectedIndex(GameConfig::shareConfig()->getIsMute4Effect() ? 1 : 0);
    // Same point as the music icon in the batch, so the two must be moved together or the touch
    // area and the cross drift off the icon.
    sound->setPosition(look::center(152, 10));

    getMenu()->addChild(home);
    getMenu()->addChild(list);
    getMenu()->addChild(back);
    getMenu()->addChild(sound);

    stage::MenuItemSprite* store =
        look::chinese() ? look::button("hang2.png", "hang1.png", this, &ModalLayer4Menu::storeCall)
                        : look::button("hang_en2.png", "hang_en1.png", this, &ModalLayer4Menu::storeCall);
    store->setPosition(look::center(265, 92));
    getMenu()->addChild(store);
    store->setVisible(!GameConfig::shareConfig()->getIsHidden());
}

// Looked up on each call rather than stored, so it follows the dialog's current parent. Callers
// test the result for null, and then a press only clicks.
LevelHost* ModalLayer4Menu::level() const {
    return LevelHost::of(getParent());
}

void ModalLayer4Menu::gotoHomeSceneCallback(stage::Object*) {
    look::click();
    if (LevelHost* scene = level()) scene->gotoHomeScene();
}

void ModalLayer4Menu::gotoLevelSelectSceneCallback(stage::Object*) {
    look::click();
    if (LevelHost* scene = level()) scene->gotoLevelSelectScene();
}

void ModalLayer4Menu::cancelCallback(stage::Object*) {
    // Holds a reference until the function returns, because hideMenu closes this dialog and may
    // otherwise release the last one while its own member is still running.
    const stage::Ref<ModalLayer4Menu> self(this);
    look::click();
    if (LevelHost* scene = level()) scene->hideMenu();
}

void ModalLayer4Menu::closeTheSoundCallback(stage::Object*) {
    // Only the effect flag is tested, but both are written. With music muted and effects on, a
    // press therefore mutes both, and the next one turns both on.
    GameConfig* config = GameConfig::shareConfig();
    // The stored switch decides, not the toggle's picture; the music comes back when
    // the dialog closes (hideMenu resumes what is not muted).
    if (config->getIsMute4Effect()) {
        config->setIsMute4BackgroundMusic(false);
        config->setIsMute4Effect(false);
    } else {
        config->setIsMute4BackgroundMusic(true);
        config->setIsMute4Effect(true);
        VoiceUtil::pauseBackgroundMusic();
        VoiceUtil::pauseAllEffect();
    }
    look::click();
}

void ModalLayer4Menu::storeCall(stage::Object*) {
    // No click here, since openStore makes it itself.
    openStore(StoreOpener::PauseDialog, kStoreZ);
}
