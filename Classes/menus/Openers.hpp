// Openers: who opened a dialog, and what the dialog asks of its opener when it closes.
//
// A dialog is told by a small code which screen opened it; the code picks the
// dialog's form and the operation it calls on its parent when it closes. Buttons
// carry store codes as their tags and hand them on, so the numbers are fixed; they
// are written out here, once.
//
//     StoreLayer* store = StoreLayer::create();
//     store->setOpenerCode(StoreOpener::PauseDialog);
//     addChild(store, 2000);
//     ...
//     void ModalLayer4Menu::removeStore() { ... }    // the store's close button calls it
//
// Screens that open a store, a guide or show a coin count implement the small host
// interfaces below; the dialogs reach them as their parent node.
#pragma once

namespace stage {
class Label;
}

// Which screen opened a store; codes 7 to 10 ask for the remove-ads form.
enum class StoreOpener : int {
    MainScene = 1,
    Panel = 2,
    FinalLevel = 3,
    AboutScene = 4,
    LevelSelect = 5,
    LackCoins = 6,
    PanelRemoveAds = 7,
    FailureDialogByItself = 8,
    LevelSelectRemoveAds = 9,
    MainSceneRemoveAds = 10,
    SuccessDialog = 12,
    PauseDialog = 13,
    FailureDialog = 14,
};

// Which screen opened a guide.
enum class GuideOpener : int {
    MainScene = 1,
    Panel = 2,
    FinalLevel = 3,
    AboutScene = 4,
    LevelSelect = 5,
};

// Who opened the lack-of-coins dialog (only the in-level panel does).
enum class LackCoinsOpener : int {
    Panel = 1,
};

// Where a share bar sits: a menu screen shares the game, a level asks for help.
enum class SharePlacement : int {
    MenuScreen = 1,
    Panel = 2,
};

namespace openers {

// A store opener as a button tag, and back: the button that opens a store carries its
// code as its tag, and the handler hands the tag on.
[[nodiscard]] constexpr int tagOf(StoreOpener code) {
    return static_cast<int>(code);
}
[[nodiscard]] constexpr StoreOpener storeOpenerFromTag(int tag) {
    return static_cast<StoreOpener>(tag);
}

// The codes of the table; a store opened with another code closes with a click only.
[[nodiscard]] bool isKnown(StoreOpener code);
[[nodiscard]] bool isKnown(GuideOpener code);
// The openers whose store shows the remove-ads form.
[[nodiscard]] bool opensRemoveAdsForm(StoreOpener code);

}  // namespace openers

// A screen or dialog that opens a store over itself and removes it when the store's
// close button asks.
class StoreHost {
  public:
    virtual ~StoreHost() = default;
    virtual void removeStore() = 0;
};

// A screen that opens the guide over itself.
class GuideHost {
  public:
    virtual ~GuideHost() = default;
    virtual void removeGuide() = 0;
};

// A menu screen whose coin count the coin surface refreshes when a coin label lands.
class CoinCountScreen {
  public:
    virtual ~CoinCountScreen() = default;
    virtual void refreshScore() = 0;
};

// A level past the last puzzle that shows its own coin label instead of a panel.
class CoinLabelScreen {
  public:
    virtual ~CoinLabelScreen() = default;
    [[nodiscard]] virtual stage::Label* getScoreLabel() const = 0;
};
