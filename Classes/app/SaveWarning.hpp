// SaveWarning: tells the player, in their language, when their progress is not being
// saved (the saved file could not be read, the folder cannot be written, another
// copy of the game holds it), once each time it starts, and nothing more.
//
//     SaveWarning::install();   // after the language is known
#pragma once

#include "stage/platform/SettingsStore.hpp"

namespace SaveWarning {

// Shows the store's present trouble, if any, and listens for the next ones.
void install();
// The message for a trouble, in Chinese or English ({} for none): {text, title}.
struct Message {
    const char* text;
    const char* title;
};
[[nodiscard]] Message messageFor(stage::SaveTrouble trouble, bool chinese);

}  // namespace SaveWarning
