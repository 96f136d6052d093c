// ModalLayer4GameWin: the success dialog a level shows when it is won: level list,
// replay, next level, a share to the WeChat friends' circle, and the store.
//
//     level->gameWin(nullptr, nullptr);    // creates it, adds it at z 900
#pragma once

#include "menus/StoreOpeningDialog.hpp"

class LevelHost;

class ModalLayer4GameWin : public StoreOpeningDialog {
  public:
    static ModalLayer4GameWin* create() { return stage::makeAutoreleased<ModalLayer4GameWin>(); }

    void onCreateMenu() override;

    void gotoLevelSelectSceneCallback(stage::Object* sender);
    void restart(stage::Object* sender);
    void toNext(stage::Object* sender);
    void winxinShare(stage::Object* sender);
    void storeCall(stage::Object* sender);

  private:
    [[nodiscard]] LevelHost* level() const;
    // What every navigation button does first: the suppressed click is heard again.
    static void leave();
};
