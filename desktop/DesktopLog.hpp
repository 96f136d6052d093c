// DesktopLog: where the desktop program's log lines go. Every line is kept in
// "knotwork.log" in the data folder (when it grows past kMaxBytes it becomes
// "knotwork.log.1", the one older generation, and a new file starts); the terminal
// shows warnings, and every line only when asked (--verbose).
//
//     DesktopLog log(dataDir, options.verbose);
//     stage::setLogSink(&log);
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "stage/core/Log.hpp"

namespace knotwork {

class DesktopLog : public stage::LogSink {
  public:
    static constexpr long kMaxBytes = 1 << 20;
    static constexpr const char* kFileName = "knotwork.log";

    DesktopLog(const std::string& folder, bool verbose, std::FILE* terminal = stderr);
    void write(const std::string& line) override;
    void warning(const std::string& line) override;

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] std::string olderPath() const { return path_ + ".1"; }
    // False when the file could not be opened (the lines then reach only the terminal).
    [[nodiscard]] bool isOpen() const { return file_ != nullptr; }

  private:
    void keep(const std::string& line);
    void open();
    // The file becomes the older generation (replacing the one before) and a new one starts.
    void rotate();

    std::string path_;
    bool verbose_;
    std::FILE* terminal_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, std::fclose};
    long size_ = 0;
};

}  // namespace knotwork
