/*
 * Maps the settings store's trouble state to a bilingual message box. install() shows the state
 * the store is already in, then registers a listener, so trouble that arose before the call is
 * told as well as later trouble. Both paths go through show(), which asks messageFor() for the
 * words and stays silent when there are none.
 */
#include "app/SaveWarning.hpp"

#include "app/GameConfig.hpp"
#include "stage/platform/Platform.hpp"
#include "stage/scene/Director.hpp"

namespace {

// The language is read even for None, so GameConfig must exist before the first call.
void show(stage::SaveTrouble trouble) {
    const SaveWarning::Message m =
        SaveWarning::messageFor(trouble, GameConfig::shareConfig()->getIsLanguageChinese());
    if (m.text) stage::Director::shared().platform().messageBox(m.text, m.title);
}

}  // namespace

// Both fields point at string literals, so a Message can be kept or copied without owning
// anything. Null text means there is nothing to show.
SaveWarning::Message SaveWarning::messageFor(stage::SaveTrouble trouble, bool chinese) {
    switch (trouble) {
        case stage::SaveTrouble::None:
            return {nullptr, nullptr};
        case stage::SaveTrouble::CannotRead:
            return chinese ? Message{"读不出你的存档。存档原样保留，但这次的进度不会被保存。", "存档"}
                           : Message{
                                 "Your saved progress could not be read. It is kept as it was, but "
                                 "nothing you do this time will be saved.",
                                 "Saving"};
        // The one trouble described as passing: the text promises further tries, while the other
        // three say that nothing will be saved.
        case stage::SaveTrouble::CannotWrite:
            return chinese
                       ? Message{"进度暂时存不下来，游戏会一直再试。", "存档"}
                       : Message{"Your progress cannot be saved right now. The game keeps trying.", "Saving"};
        case stage::SaveTrouble::InUse:
            return chinese ? Message{"另一个游戏窗口正在使用存档，这里的进度不会被保存。", "存档"}
                           : Message{
                                 "Another copy of the game is using your saved progress, so nothing is "
                                 "saved here.",
                                 "Saving"};
        case stage::SaveTrouble::LockBlocked:
            return chinese ? Message{"存档旁的锁文件 settings.ini.lock 无法使用，这里的进度不会被保存。"
                                     "请删除它，再重新打开游戏。",
                                     "存档"}
                           : Message{
                                 "Something the game cannot use stands at settings.ini.lock beside your "
                                 "saved progress, so nothing is saved here. Remove it and start the game "
                                 "again.",
                                 "Saving"};
    }
    // Reached only by a value outside the enumerators; it is treated like None, so no box appears.
    return {nullptr, nullptr};
}

void SaveWarning::install() {
    stage::SettingsStore& store = stage::SettingsStore::shared();
    show(store.saveTrouble());
    store.setTroubleListener([](stage::SaveTrouble trouble) { show(trouble); });
}
