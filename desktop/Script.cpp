/*
 * Turns script text into commands that are ready to play, giving up at the first bad line.
 * parseScript splits the text and hands each line to parseScriptLine, which strips the comment and
 * outer blanks, picks the command by its first word and checks what follows. `key`, `shot` and
 * `notify` take words and have their own branches; the other commands hold only numbers and share
 * one path driven by a table of forms. Problems come back as text in the result, so a parsed line
 * holds a command, an error or neither.
 */
#include "desktop/Script.hpp"

#include <climits>
#include <cmath>
#include <map>
#include <sstream>
#include <string_view>

#include "desktop/DesktopBridge.hpp"
#include "desktop/Numbers.hpp"

namespace knotwork {

namespace {

using Kind = ScriptCommand::Kind;

// The shape of a command whose arguments are all numbers. `count` leaves the finger ID out: `down`
// has 2 here but wants three words.
struct Form {
    Kind kind;
    const char* numbers;  // what the numbers are, for messages ("" when none)
    int count;            // how many numbers
    bool finger;          // an ID comes first
};

// Built on the first call and kept for the run. A new command made only of numbers needs a row
// here, a Kind, and a case in ScriptRunner.
const std::map<std::string, Form>& forms() {
    static const std::map<std::string, Form> table = {
        {"wait", {Kind::Wait, "T", 1, false}},
        {"tap", {Kind::Tap, "X Y", 2, false}},
        {"down", {Kind::Down, "ID X Y", 2, true}},
        {"move", {Kind::Move, "ID X Y", 2, true}},
        {"up", {Kind::Up, "ID X Y", 2, true}},
        {"cancel", {Kind::Cancel, "ID X Y", 2, true}},
        {"drag", {Kind::Drag, "X1 Y1 X2 Y2 T", 5, false}},
        {"pinch", {Kind::Pinch, "AX1 AY1 AX2 AY2 BX1 BY1 BX2 BY2 T", 9, false}},
        {"accel", {Kind::Accel, "X Y Z", 3, false}},
        {"shake", {Kind::Shake, "T", 1, false}},
        {"background", {Kind::Background, "", 0, false}},
        {"foreground", {Kind::Foreground, "", 0, false}},
        {"quit", {Kind::Quit, "", 0, false}},
    };
    return table;
}

// Cuts only at a '#' that opens the line or follows a blank or tab, so `shot a#1` keeps its whole
// name while `shot a #1` asks for "a".
std::string stripComment(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
}

// '\r' counts as a blank because std::getline leaves it at the end of each line of a file with
// Windows line ends.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// The kinds whose last number is a duration, the one ScriptCommand::seconds() returns.
bool timed(Kind k) {
    return k == Kind::Wait || k == Kind::Drag || k == Kind::Pinch || k == Kind::Shake;
}

// A word as a message quotes it: short, and with no control bytes.
std::string quoted(const std::string& word) {
    std::string out;
    // The cast matters where char is signed: bytes of 0x80 and up would be negative there, and
    // accented or Chinese letters would turn into '?'.
    for (const char c : word.substr(0, kQuotedChars)) out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    if (word.size() > kQuotedChars) out += "...";
    return "'" + out + "'";
}

}  // namespace

ScriptLine parseScriptLine(const std::string& raw) {
    ScriptLine result;
    if (raw.find('\0') != std::string::npos) {
        result.error = "a NUL byte: this is not a text file";
        return result;
    }
    // Measured on the raw line, before the comment goes, so an overlong comment is refused too. A
    // line of exactly kMaxLineChars passes.
    if (raw.size() > kMaxLineChars) {
        result.error = "the line is longer than " + std::to_string(kMaxLineChars) + " characters";
        return result;
    }
    const std::string line = trim(stripComment(raw));
    // Neither command nor error: parseScript skips such a line.
    if (line.empty()) return result;
    std::istringstream in(line);
    std::string word;
    in >> word;
    std::vector<std::string> args;
    for (std::string a; in >> a;) args.push_back(a);

    // Filled locally and moved into the result at the very end, so an early return with an error
    // never carries a half-made command.
    ScriptCommand c;
    if (word == "key") {
        if (args.size() != 1 || (args[0] != "back" && args[0] != "menu" && args[0] != "confirm")) {
            result.error = "key wants back, menu or confirm";
            return result;
        }
        c.kind = Kind::Key;
        c.name = args[0];
    } else if (word == "shot") {
        // Arguments were split at blanks, so a name with a blank in it arrives as two words and is
        // refused here.
        if (args.size() != 1 || args[0].find('/') != std::string::npos || args[0] == "." || args[0] == "..") {
            result.error = "shot wants one file name (no folders)";
            return result;
        }
        c.kind = Kind::Shot;
        c.name = args[0];
    } else if (word == "notify") {
        if (args.empty() || !DesktopBridge::isNotification(args[0])) {
            result.error = "notify wants one of: " + DesktopBridge::notificationList();
            return result;
        }
        c.kind = Kind::Notify;
        c.name = args[0];
        // Taken from the line and not from args, which lost the spacing inside the argument. The
        // search starts after the six letters of "notify", so a name that also occurs within that
        // word could not match too early.
        const std::string rest =
            line.substr(line.find(args[0], std::string("notify").size()) + args[0].size());
        c.argument = trim(rest);
        // The number is only checked here; the argument stays text in the command.
        if (DesktopBridge::takesNumber(c.name)) {
            const auto n = parseInteger(c.argument);
            if (!n || *n < INT_MIN || *n > INT_MAX) {
                result.error = "notify " + c.name + " wants a whole number from " + std::to_string(INT_MIN) +
                               " to " + std::to_string(INT_MAX) + ", not " + quoted(c.argument);
                return result;
            }
        }
    } else {
        auto it = forms().find(word);
        if (it == forms().end()) {
            result.error = "unknown command " + quoted(word);
            return result;
        }
        const Form& form = it->second;
        const std::size_t want = static_cast<std::size_t>(form.count) + (form.finger ? 1 : 0);
        if (args.size() != want) {
            result.error = word + (want == 0 ? " takes nothing" : std::string(" wants ") + form.numbers);
            return result;
        }
        c.kind = form.kind;
        std::size_t first = 0;
        if (form.finger) {
            const auto id = parseInteger(args[0]);
            if (!id || *id < 0 || *id > 99) {
                result.error =
                    word + ": the finger ID is a whole number from 0 to 99, not " + quoted(args[0]);
                return result;
            }
            c.finger = static_cast<int>(*id);
            first = 1;
        }
        for (std::size_t i = first; i < args.size(); ++i) {
            const auto v = parseNumber(args[i]);
            if (!v) {
                result.error = word + ": " + quoted(args[i]) + " is not a number";
                return result;
            }
            // For `drag 0 0 100 50 2` the first four words are held to kMaxCoordinate and only the
            // last, the 2, to kMaxSeconds.
            const bool isTime = timed(c.kind) && i + 1 == args.size();
            const double limit = isTime                  ? kMaxSeconds
                                 : c.kind == Kind::Accel ? kMaxAcceleration
                                                         : kMaxCoordinate;
            if (std::fabs(*v) > limit) {
                result.error = word + ": " + quoted(args[i]) + " is out of range (at most " +
                               std::to_string(static_cast<long long>(limit)) + (isTime ? " s)" : ")");
                return result;
            }
            c.numbers.push_back(*v);
        }
        // The limit above compares sizes without the sign, so a time of -5 gets past it and is
        // caught here. Negative coordinates are allowed.
        if (timed(c.kind) && c.seconds() < 0) {
            result.error = word + ": the time cannot be negative";
            return result;
        }
    }
    result.command = std::move(c);
    return result;
}

Script parseScript(const std::string& text) {
    Script script;
    // An editor's byte-order mark is no command.
    const std::string_view bom = "\xEF\xBB\xBF";
    std::istringstream in(text.compare(0, bom.size(), bom) == 0 ? text.substr(bom.size()) : text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines count too, so the number agrees with what an editor shows.
        ++number;
        ScriptLine parsed = parseScriptLine(line);
        if (!parsed.error.empty()) {
            script.errorLine = number;
            script.error = parsed.error;
            // The good commands before the bad line are dropped, so a caller cannot play part of a
            // script.
            script.commands.clear();
            return script;
        }
        if (parsed.command) {
            // Set here because parseScriptLine sees one line and not its place in the text.
            parsed.command->line = number;
            script.commands.push_back(std::move(*parsed.command));
        }
    }
    return script;
}

}  // namespace knotwork
