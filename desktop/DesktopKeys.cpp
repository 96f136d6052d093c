/*
 * Builds the one table that ties each input action to its SDL keycodes, a key label and a
 * description in English and in Chinese. Rows with an empty key list describe mouse or gamepad
 * input, so they carry text but no keycode. Pointer and Gamepad fill two rows each, so an action
 * does not identify a single row.
 */
#include "desktop/DesktopKeys.hpp"

namespace knotwork {

const stage::SdlKeyTable& desktopKeys() {
    // Built on the first call, so even a caller running during static initialisation gets a
    // finished table. Labels are plain text beside the keycodes: changing SDLK_F11 alone would
    // leave "F11" on show.
    static const stage::SdlKeyTable table({

        {stage::KeyAction::Pointer, {}, "Left mouse button", "finger 0: tap, drag", "手指：点击、拖动"},
        {stage::KeyAction::Pointer,
         {},
         "Right mouse button",
         "two fingers, the second mirrored about the centre (pinch)",
         "双指，第二指与中心对称（捏合）"},
        {stage::KeyAction::SecondFinger,
         {SDLK_LCTRL, SDLK_RCTRL},
         "Ctrl (held)",
         "adds the mirrored second finger",
         "按住添加对称的第二指"},
        {stage::KeyAction::Back, {SDLK_ESCAPE, SDLK_BACKSPACE}, "Esc, Backspace", "back key", "返回键"},
        {stage::KeyAction::Menu, {SDLK_F1}, "F1", "menu key", "菜单键"},
        {stage::KeyAction::TiltLeft, {SDLK_LEFT}, "Left", "tilt left (x down to -1 g)", "向左倾斜"},
        {stage::KeyAction::TiltRight, {SDLK_RIGHT}, "Right", "tilt right (x up to +1 g)", "向右倾斜"},
        {stage::KeyAction::TiltUp, {SDLK_UP}, "Up", "tilt the top edge down (y up to +1 g)", "向上倾斜"},
        {stage::KeyAction::TiltDown,
         {SDLK_DOWN},
         "Down",
         "tilt the bottom edge down (y down to -1 g)",
         "向下倾斜"},
        {stage::KeyAction::Shake, {SDLK_s}, "S", "shake the device", "摇晃手机"},
        {stage::KeyAction::FaceDown,
         {SDLK_f},
         "F (held)",
         "turn the device face down (z +1 g)",
         "翻转手机（屏幕朝下）"},
        {stage::KeyAction::Gamepad,
         {},
         "Gamepad left stick",
         "tilts like the arrow keys, as far as pushed",
         "手柄左摇杆：像方向键一样倾斜"},
        {stage::KeyAction::Gamepad,
         {},
         "Gamepad sensor",
         "tilt, shake or turn over a motion-sensing gamepad",
         "体感手柄：倾斜、摇晃、翻转，如同手机"},
        {stage::KeyAction::Confirm,
         {SDLK_RETURN, SDLK_KP_ENTER},
         "Enter",
         "close the message box",
         "关闭消息框"},
        {stage::KeyAction::Help, {SDLK_h}, "H", "show or hide this help", "显示或隐藏帮助"},
        {stage::KeyAction::FullScreen, {SDLK_F11}, "F11", "full screen on or off", "全屏切换"},
    });
    // The same object on every call, alive until the program's statics are destroyed.
    return table;
}

}  // namespace knotwork
