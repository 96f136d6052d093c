#include "stage/sdl/SdlKeyTable.hpp"

#include <algorithm>

namespace stage {

const std::vector<KeyBinding>& keyTable() {
    static const std::vector<KeyBinding> table = {
        {KeyAction::Pointer, {}, "Left mouse button", "finger 0: tap, drag", "手指：点击、拖动"},
        {KeyAction::Pointer,
         {},
         "Right mouse button",
         "two fingers, the second mirrored about the centre (pinch)",
         "双指，第二指与中心对称（捏合）"},
        {KeyAction::SecondFinger,
         {SDLK_LCTRL, SDLK_RCTRL},
         "Ctrl (held)",
         "adds the mirrored second finger",
         "按住添加对称的第二指"},
        {KeyAction::Back, {SDLK_ESCAPE, SDLK_BACKSPACE}, "Esc, Backspace", "back key", "返回键"},
        {KeyAction::Menu, {SDLK_F1}, "F1", "menu key", "菜单键"},
        {KeyAction::TiltLeft, {SDLK_LEFT}, "Left", "tilt left (x down to -1 g)", "向左倾斜"},
        {KeyAction::TiltRight, {SDLK_RIGHT}, "Right", "tilt right (x up to +1 g)", "向右倾斜"},
        {KeyAction::TiltUp, {SDLK_UP}, "Up", "tilt the top edge down (y up to +1 g)", "向上倾斜"},
        {KeyAction::TiltDown, {SDLK_DOWN}, "Down", "tilt the bottom edge down (y down to -1 g)", "向下倾斜"},
        {KeyAction::Shake, {SDLK_s}, "S", "shake the device", "摇晃手机"},
        {KeyAction::FaceDown,
         {SDLK_f},
         "F (held)",
         "turn the device face down (z +1 g)",
         "翻转手机（屏幕朝下）"},
        {KeyAction::FreeFall,
         {SDLK_SPACE},
         "Space (held)",
         "let the device fall: weightless (0 g)",
         "让手机自由落体（失重）"},
        {KeyAction::Confirm, {SDLK_RETURN, SDLK_KP_ENTER}, "Enter", "close the message box", "关闭消息框"},
        {KeyAction::Help, {SDLK_h}, "H", "show or hide this help", "显示或隐藏帮助"},
        {KeyAction::FullScreen, {SDLK_F11}, "F11", "full screen on or off", "全屏切换"},
    };
    return table;
}

std::optional<KeyAction> keyActionFor(SDL_Keycode key) {
    for (const KeyBinding& b : keyTable())
        if (std::find(b.keys.begin(), b.keys.end(), key) != b.keys.end()) return b.action;
    return std::nullopt;
}

std::string keyHelpText() {
    std::size_t keyWidth = 0, englishWidth = 0;
    for (const KeyBinding& b : keyTable()) {
        keyWidth = std::max(keyWidth, std::string(b.keyNames).size());
        englishWidth = std::max(englishWidth, std::string(b.english).size());
    }
    std::string out;
    for (const KeyBinding& b : keyTable()) {
        std::string keys = b.keyNames, english = b.english;
        keys.resize(keyWidth + 2, ' ');
        english.resize(englishWidth + 2, ' ');
        out += "  " + keys + english + b.chinese + "\n";
    }
    return out;
}

}  // namespace stage
