// ModalLayer4GameOver: the failure dialog a level shows when it is lost: level list,
// replay, skip the level for 100 coins, and the store.
//
// It also paces the advertisements: the process counts failure dialogs (while ads
// are shown); every 3rd asks the shell for a full-screen advertisement and every
// 12th opens the store by itself, in its remove-ads form.
//
//     level->gameOver(car, nullptr);    // creates it, adds it at z 900
#pragma once

#include "menus/StoreOpeningDialog.hpp"

class LevelHost;

class ModalLayer4GameOver : public StoreOpeningDialog {
  public:
    static constexpr int kAdvertEvery = 3;
    static constexpr int kStoreEvery = 12;
    static constexpr int kSkipPrice = 100;

    static ModalLayer4GameOver* create() { return stage::makeAutoreleased<ModalLayer4GameOver>(); }

    bool init() override;
    void onCreateMenu() override;

    void gotoLevelSelectSceneCallback(stage::Object* sender);
    void restart(stage::Object* sender);
    void skipCall(stage::Object* sender);
    // The store with the sender's tag as its opener code, or code 8 without a sender.
    void storeCall(stage::Object* sender);

    // Failure dialogs created since the process started (not counting those while ads
    // were removed).
    [[nodiscard]] static int failureDialogCount();
    // Tests start every case from a fresh process's count of 0.
    static void resetFailureDialogCountForTests();

  private:
    [[nodiscard]] LevelHost* level() const;
};
