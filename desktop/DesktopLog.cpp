/*
 * Appends log lines to a file of bounded size and echoes some of them to a terminal stream. Both
 * write() and warning() go through keep(), which counts bytes in size_ and rotates before a line
 * would pass the limit.
 */
#include "desktop/DesktopLog.hpp"

#include <cstdio>

namespace knotwork {

DesktopLog::DesktopLog(const std::string& folder, bool verbose, std::FILE* terminal)
    : path_(folder + "/" + kFileName), verbose_(verbose), terminal_(terminal) {
    open();
}

void DesktopLog::open() {
    file_.reset(std::fopen(path_.c_str(), "a"));
    if (!file_) return;
    std::fseek(file_.get(), 0, SEEK_END);
    size_ = std::ftell(file_.get());
    // A file already full from earlier runs starts its next generation now.
    if (size_ >= kMaxBytes) rotate();
}

void DesktopLog::rotate() {
    // Closed before the rename, so that no open handle still writes to the older file.
    file_.reset();
    std::rename(path_.c_str(), olderPath().c_str());
    file_.reset(std::fopen(path_.c_str(), "a"));
    size_ = 0;
}

void DesktopLog::keep(const std::string& line) {
    if (!file_) return;
    // The 1 is the newline: at size 1048500 a line of 100 bytes would reach 1048601, past 1048576,
    // so it opens the new file.
    if (size_ + static_cast<long>(line.size()) + 1 > kMaxBytes) {
        rotate();
        if (!file_) return;
    }
    std::fwrite(line.data(), 1, line.size(), file_.get());
    std::fputc('\n', file_.get());
    // Flushed line by line: a crash keeps what came before it.
    std::fflush(file_.get());
    size_ += static_cast<long>(line.size()) + 1;
}

void DesktopLog::write(const std::string& line) {
    keep(line);
    if (verbose_ && terminal_) std::fprintf(terminal_, "%s\n", line.c_str());
}

void DesktopLog::warning(const std::string& line) {
    keep(line);
    if (terminal_) std::fprintf(terminal_, "%s\n", line.c_str());
}

}  // namespace knotwork
