/*
 * Formats printf-style arguments into a string and hands it to the installed sink, or to the
 * stderr one while none is set. log() and warn() differ only in the sink method they call.
 */
#include "stage/core/Log.hpp"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace stage {

namespace {

class StderrSink final : public LogSink {
  public:
    void write(const std::string& line) override {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
};

StderrSink g_stderr;
LogSink* g_sink = nullptr;

__attribute__((format(printf, 1, 0))) std::string formatLine(const char* format, va_list args) {
    char small[512];
    va_list copy;
    // The first vsnprintf uses args up, so a second pass needs a copy taken beforehand.
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, format, args);
    std::string line;
    if (n < 0) {
        // On a formatting error the raw format string is logged.
        line = format;
    } else if (static_cast<std::size_t>(n) < sizeof small) {
        // n leaves out the terminator: 511 characters still fit in small, while 512 take a buffer
        // of 513.
        line.assign(small, static_cast<std::size_t>(n));
    } else {
        std::vector<char> big(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(big.data(), big.size(), format, copy);
        line.assign(big.data(), static_cast<std::size_t>(n));
    }
    va_end(copy);
    return line;
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = formatLine(format, args);
    va_end(args);
    (g_sink ? g_sink : &g_stderr)->write(line);
}

void warn(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = formatLine(format, args);
    va_end(args);
    (g_sink ? g_sink : &g_stderr)->warning(line);
}

LogSink* setLogSink(LogSink* sink) {
    LogSink* old = g_sink;
    g_sink = sink;
    return old;
}

}  // namespace stage
