// GestureHints: what the desktop adds to the hint of a level whose trick needs a
// second finger or the phone moved: the key that does the gesture (never what to do
// with it), in both languages, with the key named as the key table names it, so the
// hint, the H overlay and --help always agree.
//
//     knotwork::installGestureHints(knotwork::desktopKeys());
//     // level 23's hint now ends "(press S to shake)"
#pragma once

#include "levels/framework/TrickGesture.hpp"
#include "stage/sdl/SdlKeyTable.hpp"

namespace knotwork {

// The line for the gesture with these keys; empty texts when the table binds nothing for it.
[[nodiscard]] GestureKeyLines::Line gestureHint(TrickGesture gesture, const stage::SdlKeyTable& keys);
// Every gesture's line, registered for the in-level panel.
void installGestureHints(const stage::SdlKeyTable& keys);
// The key names of the table's first row for `action`, without " (held)": "Space", "Ctrl".
[[nodiscard]] std::string keyName(const stage::SdlKeyTable& keys, stage::KeyAction action);

}  // namespace knotwork
