// StoreOpeningDialog: a modal dialog with a store button: the pause, success, failure
// and lack-of-coins dialogs. It keeps the store it opened until the store's close
// button asks it to remove it; the next press opens a fresh one.
//
//     void ModalLayer4Menu::storeCall(Object*) { openStore(StoreOpener::PauseDialog, 2000); }
#pragma once

#include "menus/ModalLayer.hpp"
#include "menus/Openers.hpp"
#include "menus/StoreLayer.hpp"
#include "stage/menu/MenuItemSprite.hpp"

class StoreOpeningDialog : public ModalLayer, public StoreHost {
  public:
    static constexpr int kStoreZ = 2000;

    [[nodiscard]] virtual StoreLayer* getStoreLayer() const { return storeLayer_.get(); }
    virtual void setStoreLayer(StoreLayer* store);
    // If a store is held: removed (with clean-up) and forgotten.
    void removeStore() override;

  protected:
    // Nothing while the shell hides store entries; otherwise the click, a store for
    // `code` unless one is held, added over this dialog at `z`.
    void openStore(StoreOpener code, int z);
    // The store button of the success and failure dialogs: hidden while the shell
    // hides store entries, otherwise blinking between its two pictures every 0.2 s.
    stage::MenuItemSprite* addBlinkingStoreButton(stage::MenuItem::Callback onPress);

  private:
    stage::Ref<StoreLayer> storeLayer_;
};
