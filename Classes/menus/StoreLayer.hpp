// StoreLayer: the store dialog. It shows one of two forms, chosen by the opener code
// its opener sets right after creating it:
// - the remove-ads form (codes 7 to 10): remove the advertisements for 400 coins, or
//   earn coins with a rewarded video (two buttons, one of them animated);
// - the video form (every other code): one animated button for a rewarded video.
// Its close button asks the opener (its parent) to remove it.
//
//     StoreLayer* store = StoreLayer::create();
//     store->setOpenerCode(StoreOpener::PanelRemoveAds);
//     panel->addChild(store, 2000);
#pragma once

#include "menus/ModalLayer.hpp"
#include "menus/Openers.hpp"

class StoreLayer : public ModalLayer {
  public:
    static constexpr int kRemoveAdsPrice = 400;

    static StoreLayer* create() { return stage::makeAutoreleased<StoreLayer>(); }

    void setOpenerCode(StoreOpener code) { openerCode_ = code; }
    [[nodiscard]] StoreOpener getOpenerCode() const { return openerCode_; }
    [[nodiscard]] bool isRemoveAdsForm() const { return openers::opensRemoveAdsForm(openerCode_); }

    void onCreateMenu() override;

    void menuVideoADMenu(stage::Object* sender);
    void menuFreeEarnGold(stage::Object* sender);
    void menuRemoveAD(stage::Object* sender);
    void menuClose(stage::Object* sender);

  private:
    void buildRemoveAdsForm();
    void buildVideoForm();

    StoreOpener openerCode_ = StoreOpener::Panel;
};
