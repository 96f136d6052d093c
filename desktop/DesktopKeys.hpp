// DesktopKeys: what the keys, the mouse and a gamepad do in the desktop game: the
// phone's fingers, back and menu keys and sensor, and the desktop's own full screen,
// help and message-box keys. The SDL host binds them, shows them over the game (H)
// and `knotwork --help` prints them, all from this one table.
//
//     config.keys = knotwork::desktopKeys();
#pragma once

#include "stage/sdl/SdlKeyTable.hpp"

namespace knotwork {

[[nodiscard]] const stage::SdlKeyTable& desktopKeys();

}  // namespace knotwork
