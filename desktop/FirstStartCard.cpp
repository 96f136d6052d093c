/*
 * Picks the desktop's key texts by language and shows the card when the settings store has no
 * record of it.
 */
#include "desktop/FirstStartCard.hpp"

namespace knotwork {

const char* keysCardText(bool chinese) {
    return chinese ? "在电脑上，手指、倾斜和摇晃都是按键：\n按 H 查看所有按键。"
                   : "Fingers, tilts and shakes are keys here:\npress H to see them all.";
}

const char* guideNote(bool chinese) {
    return chinese ? "电脑上：按 H 看按键" : "On a computer: press H for the keys";
}

void showKeysCardOnFirstStart(stage::SdlApp& host, stage::SettingsStore& store, bool chinese) {
    if (store.getBoolForKey(kKeysCardShownKey, false)) return;
    host.notice().show(keysCardText(chinese), kKeysCardSeconds);
    // Set after show(), so a run that ends earlier leaves the card for next time.
    store.setBoolForKey(kKeysCardShownKey, true);
    (void)store.flush();
}

}  // namespace knotwork
