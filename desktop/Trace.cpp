/*
 * Turns each event call into one JSON line: begin() starts an object with the time and event name,
 * the event's method adds its own fields, and emit() writes and counts the line.
 */
#include "desktop/Trace.hpp"

#include "desktop/Json.hpp"

namespace knotwork {

Trace::Trace(std::FILE* out, Clock clock, stage::LogSink* forward)
    : out_(out), clock_(std::move(clock)), forward_(forward) {}

JsonObject Trace::begin(const char* ev) const {
    JsonObject o;
    // Calling an empty std::function would throw, so a trace without a clock stamps 0.
    o.add("t", clock_ ? clock_() : 0.0, 3).add("ev", ev);
    return o;
}

void Trace::emit(const JsonObject& object) {
    // Without a stream nothing is written or counted, yet write() and warning() still forward
    // their line.
    if (!out_) return;
    const std::string line = object.text() + "\n";
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fflush(out_);
    ++lines_;
}

void Trace::scene(const std::string& name) {
    emit(begin("scene").add("name", name));
}
void Trace::dialog(const std::string& name) {
    emit(begin("dialog").add("name", name));
}
void Trace::win(int level) {
    emit(begin("win").add("level", level));
}
void Trace::over(int level) {
    emit(begin("over").add("level", level));
}
void Trace::score(int value, int delta) {
    emit(begin("score").add("value", value).add("delta", delta));
}
void Trace::bridge(const std::string& json) {
    emit(begin("bridge").add("json", json));
}
void Trace::hint(const std::string& text) {
    emit(begin("hint").add("text", text));
}
void Trace::sound(const std::string& file, bool loop) {
    emit(begin("sound").add("file", file).add("loop", loop));
}

void Trace::messageBox(const std::string& title, const std::string& text) {
    emit(begin("msgbox").add("title", title).add("text", text));
}

void Trace::write(const std::string& line) {
    emit(begin("log").add("text", line));
    if (forward_) forward_->write(line);
}

// Recorded as "log", just as write() does; only the forward sink can tell a warning apart.
void Trace::warning(const std::string& line) {
    emit(begin("log").add("text", line));
    if (forward_) forward_->warning(line);
}

// Sets no state, so an event sent later would still be written after this line.
void Trace::quit() {
    emit(begin("quit"));
}

}  // namespace knotwork
