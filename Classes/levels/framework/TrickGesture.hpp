// TrickGesture: what a level's trick asks of the player beyond one finger: a second
// finger held in some way, or the phone itself moved. On a phone that needs no word;
// a host whose fingers and sensors are keys (the desktop) registers, for each
// gesture, a line that names the key, and the in-level panel adds that line to every
// hint of a level that declared the gesture.
//
//     return initLevel(kTag, "Level_RockStone", LevelInput::SingleTouch, TrickGesture::Shake);
//     GestureKeyLines::set(TrickGesture::Shake, {"(press S to shake)", "（按 S 摇晃）"});
#pragma once

#include <string>

enum class TrickGesture {
    None,
    PinFinger,   // a finger stays put while another one acts
    Pinch,       // two fingers close together or spread apart
    SideBySide,  // two fingers side by side: lift together, pull apart
    Tilt,
    Shake,
    TurnOver,  // face down
    Fall,      // weightless
};

class GestureKeyLines {
  public:
    struct Line {
        std::string english;
        std::string chinese;
    };

    static void set(TrickGesture gesture, Line line);
    // Back to none at all, as on a phone.
    static void clear();
    // The host's line for the gesture in the language asked for; "" when it has none.
    [[nodiscard]] static std::string lineFor(TrickGesture gesture, bool chinese);
    // `hint`, with the host's line for the gesture on a line of its own below it.
    [[nodiscard]] static std::string withKeys(const std::string& hint, TrickGesture gesture, bool chinese);
};
