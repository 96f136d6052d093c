// SdlKeyTable: the keys and buttons a program on the SDL host understands, in one
// table that the program brings (SdlAppConfig::keys). Input looks its bindings up
// here and the help overlay shows it, and the program may print it, so they can
// never disagree. With an empty table no key does anything.
//
//     SdlKeyTable keys({{KeyAction::Back, {SDLK_ESCAPE}, "Esc", "back key", "返回键"}});
//     if (auto action = keys.actionFor(event.key.keysym.sym)) handle(*action);
//     std::fputs(keys.helpText().c_str(), stdout);
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <utility>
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
    SecondFinger,  // held: a second finger mirrored about the window centre
    Pointer,       // no key: what the mouse does
    Gamepad,       // no key: what a gamepad does
};

struct KeyBinding {
    KeyAction action;
    std::vector<SDL_Keycode> keys;  // empty for mouse and gamepad rows
    const char* keyNames;
    const char* english;
    const char* chinese;
};

class SdlKeyTable {
  public:
    SdlKeyTable() = default;
    explicit SdlKeyTable(std::vector<KeyBinding> rows) : rows_(std::move(rows)) {}

    [[nodiscard]] const std::vector<KeyBinding>& rows() const { return rows_; }
    [[nodiscard]] std::optional<KeyAction> actionFor(SDL_Keycode key) const;
    // The table as aligned text lines: keys, English, Chinese.
    [[nodiscard]] std::string helpText() const;

  private:
    std::vector<KeyBinding> rows_;
};

}  // namespace stage
