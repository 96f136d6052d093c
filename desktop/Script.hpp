// Script: the commands a scripted run plays, one a line.
//
//     wait T                      tap X Y
//     down ID X Y                 move ID X Y       up ID X Y       cancel ID X Y
//     drag X1 Y1 X2 Y2 T          pinch AX1 AY1 AX2 AY2 BX1 BY1 BX2 BY2 T
//     accel X Y Z                 shake T           key back|menu|confirm
//     background                  foreground        notify NAME [ARG]
//     shot NAME                   quit
//
// Coordinates are design units with the origin at the bottom left of the window and
// y up; times are seconds. '#' at the start of a line or after a blank starts a
// comment. notify's ARG is the rest of the line (it may hold blanks); a notification
// that carries a number takes a whole number in the int range. Times are at most
// 600 s, coordinates at most 100000 away, lines at most 4096 characters. The whole
// script is checked before it runs: the first bad line is reported with its number.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace knotwork {

struct ScriptCommand {
    enum class Kind {
        Wait,
        Tap,
        Down,
        Move,
        Up,
        Cancel,
        Drag,
        Pinch,
        Accel,
        Shake,
        Key,
        Background,
        Foreground,
        Notify,
        Shot,
        Quit
    };
    Kind kind = Kind::Quit;
    int line = 0;
    int finger = 0;               // down, move, up, cancel
    std::vector<double> numbers;  // coordinates and times, in the order written
    std::string name;             // key name, notification name, screenshot name
    std::string argument;         // notification argument

    [[nodiscard]] double seconds() const { return numbers.empty() ? 0 : numbers.back(); }
};

struct ScriptLine {
    std::optional<ScriptCommand> command;  // none for blank and comment lines
    std::string error;                     // why the line is bad
};

// What a script may ask: longer waits, far-off points or longer lines are mistakes.
constexpr double kMaxSeconds = 600;
constexpr double kMaxCoordinate = 100000;
constexpr double kMaxAcceleration = 100;  // in g
constexpr std::size_t kMaxLineChars = 4096;
constexpr std::size_t kQuotedChars = 40;  // how much of a bad word a message repeats

[[nodiscard]] ScriptLine parseScriptLine(const std::string& line);

struct Script {
    std::vector<ScriptCommand> commands;
    int errorLine = 0;  // 0 when every line is good
    std::string error;
};

[[nodiscard]] Script parseScript(const std::string& text);

}  // namespace knotwork
