/*
 * Turns a table of gestures and sentence patterns into hint lines that name the keys of a given
 * key table. installGestureHints walks the table and asks gestureHint for each line; gestureHint
 * gets the key names from keyName and puts them into both languages' patterns. A gesture without a
 * named key gives empty texts and is not registered.
 */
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

// The gesture and how to make it, in the words of a player at the keyboard: short,
// for the line must share the small hint card with the hint.
const std::vector<Template>& templates() {
    static const std::vector<Template> table = {
        {TrickGesture::PinFinger, {KeyAction::PinFinger}, "(%s pins a finger)", "（按住 %s 留一指）"},
        {TrickGesture::Pinch, {KeyAction::SecondFinger}, "(hold %s to pinch)", "（按住 %s 捏合）"},
        {TrickGesture::SideBySide, {KeyAction::SideFinger}, "(hold %s and drag)", "（按住 %s 拖动）"},
        {TrickGesture::Tilt, {KeyAction::TiltLeft, KeyAction::TiltRight}, "(%s keys tilt)", "（%s 键倾斜）"},
        {TrickGesture::Shake, {KeyAction::Shake}, "(press %s to shake)", "（按 %s 摇晃）"},
        {TrickGesture::TurnOver, {KeyAction::FaceDown}, "(hold %s to turn over)", "（按住 %s 翻转）"},
        {TrickGesture::Fall, {KeyAction::FreeFall}, "(hold %s to let it fall)", "（按住 %s 下落）"},
    };
    return table;
}

// Plain text replacement, not printf: only the first %s is filled, and a % in a key name stays as
// it is.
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
        // The strict > keeps a name that is nothing but the suffix from becoming empty.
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
            // Keys named "A" and "D" give "A/D", so the tilt line reads "(A/D keys tilt)"; a
            // skipped action leaves no stray slash.
            names += (names.empty() ? "" : "/") + name;
        }
        if (names.empty()) return {};
        return {filled(t.english, names), filled(t.chinese, names)};
    }
    return {};
}

void installGestureHints(const stage::SdlKeyTable& keys) {
    // Clearing first matters on a second call: a gesture the new keys don't bind is skipped below
    // and would otherwise keep its old line.
    GestureKeyLines::clear();
    for (const Template& t : templates()) {
        GestureKeyLines::Line line = gestureHint(t.gesture, keys);
        if (!line.english.empty()) GestureKeyLines::set(t.gesture, std::move(line));
    }
}

}  // namespace knotwork
