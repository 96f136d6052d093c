// LackCoins: the lack-of-coins dialog the in-level panel opens when a hint or a skip
// costs more than the balance. It offers the store (opener code 6), which takes its
// place on the screen, or a polite no; closing the store it opened closes this dialog too.
//
//     LackCoins* lack = LackCoins::create();
//     lack->setOpenerCode(LackCoinsOpener::Panel);
//     lack->setClose([panel] { panel->removeLackStore(); });
//     panel->addChild(lack, 101);
#pragma once

#include <functional>
#include <utility>

#include "menus/Openers.hpp"
#include "menus/StoreOpeningDialog.hpp"

class LackCoins : public StoreOpeningDialog {
  public:
    static constexpr int kStoreZ = 1000;

    static LackCoins* create() { return stage::makeAutoreleased<LackCoins>(); }

    void setOpenerCode(LackCoinsOpener code) { openerCode_ = code; }
    // What closes the dialog when the panel opened it (the panel takes it away).
    void setClose(std::function<void()> close) { close_ = std::move(close); }
    [[nodiscard]] LackCoinsOpener getOpenerCode() const { return openerCode_; }

    void onCreateMenu() override;

    void menuOpenStore(stage::Object* sender);
    void menuremoveGoStore(stage::Object* sender);
    // The store closed: the click, the store goes, and so does this dialog.
    void removeStore() override;

  private:
    void closeThroughOpener();

    LackCoinsOpener openerCode_ = LackCoinsOpener::Panel;
    std::function<void()> close_;
};
