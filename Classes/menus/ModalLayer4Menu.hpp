// ModalLayer4Menu: the pause dialog a level opens over itself (back key, menu key or
// the panel's pause button): home, level list, sound on/off, back to the game, and
// the store. Its parent is the level, whose navigation it calls.
//
//     level->showMenu();    // creates it, adds it at z 900, pauses the game
#pragma once

#include "menus/StoreOpeningDialog.hpp"

class LevelHost;

class ModalLayer4Menu : public StoreOpeningDialog {
  public:
    // The sound-on state is an invisible touch area of this size over the music icon.
    static constexpr float kSoundAreaSide = 180;

    static ModalLayer4Menu* create() { return stage::makeAutoreleased<ModalLayer4Menu>(); }

    void onCreateMenu() override;

    void gotoHomeSceneCallback(stage::Object* sender);
    void gotoLevelSelectSceneCallback(stage::Object* sender);
    void cancelCallback(stage::Object* sender);
    void closeTheSoundCallback(stage::Object* sender);
    void storeCall(stage::Object* sender);

  private:
    [[nodiscard]] LevelHost* level() const;
};
