// log(): printf-style log lines (UTF-8). Every line goes to the current LogSink;
// the default one writes to stderr. Tests and the desktop trace install their own.
// warn() is a log line that tells of trouble (a file that cannot be read, a device
// that is missing): a sink that keeps the terminal quiet still shows those.
#pragma once

#include <string>

namespace stage {

class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void write(const std::string& line) = 0;
    // A line from warn(); by default a line like any other.
    virtual void warning(const std::string& line) { write(line); }
};

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Installs `sink` (not owned; null restores stderr) and returns the previous one.
LogSink* setLogSink(LogSink* sink);

}  // namespace stage
