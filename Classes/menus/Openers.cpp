/*
 * Sorts opener codes for the store and guide dialogs: whether a code is in the table, and which
 * store form it gets. An enum class can hold an int without an enumerator, for instance one cast
 * from a button tag, so membership is tested case by case.
 */
#include "menus/Openers.hpp"

namespace openers {

bool isKnown(StoreOpener code) {
    // No case matches 11, a gap in the numbering, so storeOpenerFromTag(11) falls through to
    // false.
    switch (code) {
        case StoreOpener::MainScene:
        case StoreOpener::Panel:
        case StoreOpener::FinalLevel:
        case StoreOpener::AboutScene:
        case StoreOpener::LevelSelect:
        case StoreOpener::LackCoins:
        case StoreOpener::PanelRemoveAds:
        case StoreOpener::FailureDialogByItself:
        case StoreOpener::LevelSelectRemoveAds:
        case StoreOpener::MainSceneRemoveAds:
        case StoreOpener::SuccessDialog:
        case StoreOpener::PauseDialog:
        case StoreOpener::FailureDialog:
            return true;
    }
    return false;
}

bool isKnown(GuideOpener code) {
    switch (code) {
        case GuideOpener::MainScene:
        case GuideOpener::Panel:
        case GuideOpener::FinalLevel:
        case GuideOpener::AboutScene:
        case GuideOpener::LevelSelect:
            return true;
    }
    return false;
}

bool opensRemoveAdsForm(StoreOpener code) {
    switch (code) {
        case StoreOpener::PanelRemoveAds:
        case StoreOpener::FailureDialogByItself:
        case StoreOpener::LevelSelectRemoveAds:
        case StoreOpener::MainSceneRemoveAds:
            return true;
        // Codes outside the table land here too and get the video form.
        default:
            return false;
    }
}

}  // namespace openers
