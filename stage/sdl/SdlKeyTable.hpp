// SdlKeyTable: every key and button the desktop game understands, in one table.
// Input looks its bindings up here, `knotwork --help` prints it and the H key shows
// it over the game, in English and Chinese, so the three can never disagree.
//
//     if (auto action = keyActionFor(event.key.keysym.sym)) handle(*action);
//     std::fputs(keyHelpText().c_str(), stdout);
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace stage {

enum class KeyAction {
    Back,  // the phone's back key
    Menu,  // the phone's menu key
    FullScreen,
    Help,
    Confirm,  // closes a message box
    TiltLeft,
    TiltRight,
    TiltUp,
    TiltDown,
    Shake,
    FaceDown,
    FreeFall,      // held: weightless, as if the phone were tossed or dropped
    SecondFinger,  // held: a second finger mirrored about the window centre
    Pointer,       // no key: what the mouse does
};

struct KeyBinding {
    KeyAction action;
    std::vector<SDL_Keycode> keys;  // empty for mouse rows
    const char* keyNames;
    const char* english;
    const char* chinese;
};

[[nodiscard]] const std::vector<KeyBinding>& keyTable();
[[nodiscard]] std::optional<KeyAction> keyActionFor(SDL_Keycode key);
// The table as aligned text lines: keys, English, Chinese.
[[nodiscard]] std::string keyHelpText();

}  // namespace stage
