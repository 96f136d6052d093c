// FirstStartCard: the first time the desktop game opens a window, a small card says
// that H shows the keys: the phone's fingers, tilt and shake are keys here, and
// nothing else on screen would say so. A stored flag keeps it to that first time.
#pragma once

#include "stage/platform/SettingsStore.hpp"
#include "stage/sdl/SdlApp.hpp"

namespace knotwork {

inline constexpr const char* kKeysCardShownKey = "key_desktop_keys_card_shown";
inline constexpr double kKeysCardSeconds = 10;

// The card's text in the game's language.
[[nodiscard]] const char* keysCardText(bool chinese);
// The guide's line for the desktop, under its picture of the phone.
[[nodiscard]] const char* guideNote(bool chinese);
// Shows the card unless the store says it was shown before, and notes that it was.
void showKeysCardOnFirstStart(stage::SdlApp& host, stage::SettingsStore& store, bool chinese);

}  // namespace knotwork
