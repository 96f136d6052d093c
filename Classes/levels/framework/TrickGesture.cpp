/*
 * Keeps one table of key lines for the whole program, filled by the host and read when a hint is
 * put together.
 */
#include "levels/framework/TrickGesture.hpp"

#include <map>

namespace {

std::map<TrickGesture, GestureKeyLines::Line>& lines() {
    static std::map<TrickGesture, GestureKeyLines::Line> table;
    return table;
}

}  // namespace

void GestureKeyLines::set(TrickGesture gesture, Line line) {
    // None never gets a line, so withKeys returns the hint unchanged for levels without a gesture.
    if (gesture == TrickGesture::None) return;
    lines()[gesture] = std::move(line);
}

void GestureKeyLines::clear() {
    lines().clear();
}

std::string GestureKeyLines::lineFor(TrickGesture gesture, bool chinese) {
    const auto found = lines().find(gesture);
    // Looking up with find adds no empty entry.
    if (found == lines().end()) return "";
    return chinese ? found->second.chinese : found->second.english;
}

std::string GestureKeyLines::withKeys(const std::string& hint, TrickGesture gesture, bool chinese) {
    const std::string line = lineFor(gesture, chinese);
    if (line.empty()) return hint;
    return hint.empty() ? line : hint + "\n" + line;
}
