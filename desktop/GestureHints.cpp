#include "desktop/GestureHints.hpp"

#include <cstdio>
#include <vector>

namespace knotwork {

namespace {

using stage::KeyAction;

struct Template {
    TrickGesture gesture;
    std::vector<KeyAction> actions;  // their names fill the %s, joined with '/'
    const char* english;
    const char* chinese;
};

// The gesture and how to make it, in the words of a player at the keyboard.
const std::vector<Template>& templates() {
    static const std::vector<Template> table = {
        {TrickGesture::PinFinger,
         {KeyAction::PinFinger},
         "(hold %s: a finger stays at the mouse)",
         "（按住 %s：一指停在鼠标处）"},
        {TrickGesture::Pinch,
         {KeyAction::SecondFinger},
         "(hold %s and drag: two fingers pinch)",
         "（按住 %s 拖动：双指捏合）"},
        {TrickGesture::SideBySide,
         {KeyAction::SideFinger},
         "(hold %s and drag: two fingers side by side)",
         "（按住 %s 拖动：左右两指）"},
        {TrickGesture::Tilt,
         {KeyAction::TiltLeft, KeyAction::TiltRight, KeyAction::TiltUp, KeyAction::TiltDown},
         "(the arrow keys %s tilt the phone)",
         "（方向键 %s 倾斜手机）"},
        {TrickGesture::Shake, {KeyAction::Shake}, "(press %s to shake)", "（按 %s 摇晃手机）"},
        {TrickGesture::TurnOver, {KeyAction::FaceDown}, "(hold %s to turn it over)", "（按住 %s 翻转手机）"},
        {TrickGesture::Fall, {KeyAction::FreeFall}, "(hold %s to let it fall)", "（按住 %s 让手机下落）"},
    };
    return table;
}

std::string filled(const char* pattern, const std::string& keys) {
    std::string text = pattern;
    const auto at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, keys);
    return text;
}

}  // namespace

std::string keyName(const stage::SdlKeyTable& keys, KeyAction action) {
    static const std::string kHeld = " (held)";
    for (const stage::KeyBinding& row : keys.rows()) {
        if (row.action != action || !row.keyNames) continue;
        std::string name = row.keyNames;
        if (name.size() > kHeld.size() && name.compare(name.size() - kHeld.size(), kHeld.size(), kHeld) == 0)
            name.erase(name.size() - kHeld.size());
        return name;
    }
    return "";
}

GestureKeyLines::Line gestureHint(TrickGesture gesture, const stage::SdlKeyTable& keys) {
    for (const Template& t : templates()) {
        if (t.gesture != gesture) continue;
        std::string names;
        for (KeyAction action : t.actions) {
            const std::string name = keyName(keys, action);
            if (name.empty()) continue;
            names += (names.empty() ? "" : "/") + name;
        }
        if (names.empty()) return {};
        return {filled(t.english, names), filled(t.chinese, names)};
    }
    return {};
}

void installGestureHints(const stage::SdlKeyTable& keys) {
    GestureKeyLines::clear();
    for (const Template& t : templates()) {
        GestureKeyLines::Line line = gestureHint(t.gesture, keys);
        if (!line.english.empty()) GestureKeyLines::set(t.gesture, std::move(line));
    }
}

}  // namespace knotwork
