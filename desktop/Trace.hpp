// Trace: what happened in a run, as JSON Lines. Every line is one object with "t"
// (seconds since the start, 3 decimals) and "ev":
//
//     {"t":0.000,"ev":"scene","name":"MainScene"}
//     {"t":2.350,"ev":"sound","file":"common_click.mp3","loop":false}
//     {"t":2.350,"ev":"log","text":"..."}
//     {"t":4.100,"ev":"hint","text":"..."}
//     {"t":9.017,"ev":"quit"}
//
// It watches the framework (scene, sound, msgbox), the game (dialog, win, over,
// score, bridge, hint) and the log (every log line, passed on to the previous sink too).
// quit() writes the last line. Each line is flushed as it is written, so a crash
// keeps what came before it.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "app/GameEvents.hpp"
#include "stage/core/EventObserver.hpp"
#include "stage/core/Log.hpp"

namespace knotwork {

class JsonObject;

class Trace : public stage::EventObserver, public GameEvents, public stage::LogSink {
  public:
    using Clock = std::function<double()>;

    // Writes to `out` (not closed here); `forward` also gets every log line.
    Trace(std::FILE* out, Clock clock, stage::LogSink* forward = nullptr);
    ~Trace() override = default;

    void scene(const std::string& name) override;
    void dialog(const std::string& name) override;
    void win(int level) override;
    void over(int level) override;
    void score(int value, int delta) override;
    void bridge(const std::string& json) override;
    void hint(const std::string& text) override;
    void sound(const std::string& file, bool loop) override;
    void messageBox(const std::string& title, const std::string& text) override;
    void write(const std::string& line) override;
    void warning(const std::string& line) override;
    void quit();

    [[nodiscard]] std::size_t lines() const { return lines_; }

  private:
    JsonObject begin(const char* ev) const;
    void emit(const JsonObject& object);

    std::FILE* out_;
    Clock clock_;
    stage::LogSink* forward_;
    std::size_t lines_ = 0;
};

}  // namespace knotwork
